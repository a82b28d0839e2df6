#pragma once
#include <string_view>

#include "io/DeviceBuffers.h"
#include "io/DeviceFaultText.h"
#include "io/DeviceWorker.h"
#include "io/FaultReport.h"

namespace quellmark {

// Runs a device's close on the worker, bounded by `limit`, then gives up its
// buffers. A close that overruns is reported and leaves the device, its
// buffers and their memory to the worker: nothing touches them again until
// the next open, which waits until the worker is free.
template <int N>
void CloseOnWorker(DeviceWorker& worker, const DeviceWorker::Operation& close, DeviceBuffers<N>& buffers,
                   FaultReport& faults, std::string_view side, std::chrono::milliseconds limit) {
    if (!worker.Run(close, limit)) {
        faults.Report(LeftBehindText(side, limit));
        return;
    }
    buffers.Release();
}

}  // namespace quellmark
