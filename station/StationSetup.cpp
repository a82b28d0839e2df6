#include "station/Station.h"

#include <array>
#include <string>
#include <system_error>

#include "io/serial/ComPortName.h"
#include "station/ConfigFile.h"
#include "station/Macros.h"

namespace quellmark {

namespace {

std::string_view PortChoice(int radioIndex) {
    if (radioIndex < 0 || radioIndex >= static_cast<int>(kPttPortChoices.size())) return "NONE";
    return kPttPortChoices[radioIndex];
}

}  // namespace

void Station::LoadStationConfig() {
    const std::string path = PathInWorkingDirectory(kConfigFileName);
    const ConfigReadResult result = ReadStationConfigFile(path, config_);
    if (result.status != ConfigReadStatus::Read) {
        if (result.status == ConfigReadStatus::Missing) {
            boxes_.Warning("No Configuration File !\nRun Set Up if you want to Transmit", kCwCaption);
        } else {
            boxes_.Warning(CannotReadConfigMessage(result), kCwCaption);
        }
        SetField(config_.callsign, "");
        SetField(config_.pttPortName, "NONE");
        views_.SetRadioGroup1Index(static_cast<int>(kNoKeyingChoice));
        ptt_.OpenForSetUpChoice(config_.PttPortName());
        return;
    }
    BuildStartupMacros(config_.Callsign(), cqMacro_, qrzMacro_);
    if (config_.PttPortName().empty() && ptt_.FollowsSetUpPort()) {
        // The box alone would name nothing; the details say which file and why.
        faults_.Report(path + (config_.Callsign().empty() ? " is empty: no callsign and no PTT port name"
                                                          : " holds no PTT port name after the callsign") +
                       " (COM1 to COM4, or NONE); no port was opened");
        boxes_.Warning(ptt_.OpenFailure(), kDrimbleCaption);
    } else {
        ptt_.OpenForSetUpChoice(config_.PttPortName());
    }
}

void Station::SetUp1Click() {
    views_.ShowSetupPanel(true);
    views_.ClearText(TextView::Memo3);
    views_.InsertText(TextView::Memo3, config_.Callsign());
    views_.Focus(Control::Memo3);
    for (int item = 0; item < static_cast<int>(kPttPortChoices.size()); ++item) {
        if (config_.PttPortName() == kPttPortChoices[item]) views_.SetRadioGroup1Index(item);
    }
}

// The callsign and port in effect are the ones read back from the file just
// written, not the ones in the field. A file that cannot be written leaves
// everything as it was.
void Station::BitBtn1Click() {
    views_.ShowSetupPanel(false);
    if (views_.TextLength(TextView::Memo3) == 0) {
        views_.InsertText(TextView::Memo3, "NOCALL");
        views_.InsertText(TextView::Memo3, " ");
    }
    views_.InsertText(TextView::Memo3, " ");
    views_.InsertText(TextView::Memo3, PortChoice(views_.RadioGroup1Index()));

    const std::string path = PathInWorkingDirectory(kConfigFileName);
    // All or nothing: a write that fails midway (a full disk) leaves the old
    // file as it was, and the details go to standard error and the log.
    const std::string problem = WriteStationConfigFile(path, views_.Text(TextView::Memo3));
    if (!problem.empty()) {
        faults_.Report(problem);
        boxes_.Error("Cannot create file " + std::string(kConfigFileName));
        return;
    }
    const ConfigReadResult result = ReadStationConfigFile(path, config_);
    if (result.status != ConfigReadStatus::Read) {
        boxes_.Warning(CannotReadConfigMessage(result), kCwCaption);
        return;
    }
    BuildSetupMacros(config_.Callsign(), cqMacro_, qrzMacro_);
    ptt_.ClosePttPort();
    ptt_.OpenForSetUpChoice(config_.PttPortName());
    views_.Focus(Control::Memo4);
}

void Station::WithPttClosed(const std::function<void()>& whileClosed) {
    if (Transmitting()) SetTransmitting(false, TxCause::RadioSettings);
    ptt_.ClosePttPort();
    whileClosed();
    ptt_.OpenForSetUpChoice(config_.PttPortName());
}

void Station::BitBtn2Click() {
    views_.Focus(Control::Memo4);
    views_.ShowSetupPanel(false);
}

}  // namespace quellmark
