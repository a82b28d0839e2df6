/*
 * Changes only the lines named in `bits`; on false, errno holds the reason.
 */
#include "io/serial/ModemLineControl.h"

#include <sys/ioctl.h>

namespace quellmark {

bool IoctlModemLines::Clear(int fd, int bits) { return ioctl(fd, TIOCMBIC, &bits) == 0; }

bool IoctlModemLines::Set(int fd, int bits) { return ioctl(fd, TIOCMBIS, &bits) == 0; }

}  // namespace quellmark
