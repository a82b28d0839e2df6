#pragma once
#include "station/SettingsFile.h"

// Every key of the station's settings file (quellmark.conf), one line each:
// the name in the file, its default and what it may hold. A feature adds its
// key here and reads it with SettingsFile::Get(kKey).
namespace quellmark::settings {

// Timed transmit/receive periods.
inline constexpr ChoiceSetting kTimed{"timed", "off", {"off", "on"}};
inline constexpr ChoiceSetting kPeriodSeconds{"period", "30", {"5", "10", "15", "30", "60"}};
inline constexpr ChoiceSetting kTxPeriod{"tx_period", "1st", {"1st", "2nd"}};
inline constexpr IntSetting kWatchdogMinutes{"watchdog_minutes", 10, 1, 120};
// The receiver that decodes: the standard receive chain or the enhanced one.
inline constexpr ChoiceSetting kReceiver{"receiver", "standard", {"standard", "enhanced"}};
// How far off frequency (Hz either way) the enhanced receiver looks for a signal.
inline constexpr IntSetting kToleranceHz{"tolerance_hz", 200, 50, 400};
// Receive-period recordings.
inline constexpr ChoiceSetting kSaveRecordings{"save", "none", {"none", "pinged", "all"}};

// The radio: sound devices by name (empty: the system's default), how the
// transmitter is keyed, the device files behind COM1..COM4 and the sound
// card's rate, level and clock corrections.
inline constexpr TextSetting kInputDevice{"input_device", ""};
inline constexpr TextSetting kOutputDevice{"output_device", ""};
inline constexpr ChoiceSetting kPtt{"ptt", "serial", {"serial", "cat", "cm108", "none"}};
inline constexpr IntSetting kRigModel{"rig_model", 2, 1, 99999999};
inline constexpr TextSetting kRigPort{"rig_port", "localhost:4532"};
inline constexpr IntSetting kRigBaud{"rig_baud", 0, 0, 4000000};  // 0: the rig's own
inline constexpr TextSetting kCm108Device{"cm108_device", "/dev/hidraw0"};
inline constexpr IntSetting kCm108Gpio{"cm108_gpio", 3, 1, 8};
inline constexpr TextSetting kComPaths[] = {
    {"com1", "/dev/ttyS0"}, {"com2", "/dev/ttyS1"}, {"com3", "/dev/ttyS2"}, {"com4", "/dev/ttyS3"}};
inline constexpr IntSetting kDeviceRate{"device_rate", 0, 0, 384000};  // 0: 11025 or the card's own
inline constexpr RealSetting kTxLevelDb{"tx_level_db", 0, 0, 60};
inline constexpr RealSetting kCapturePpm{"capture_ppm", 0, -10000, 10000};
inline constexpr RealSetting kPlaybackPpm{"playback_ppm", 0, -10000, 10000};

// The contact panel: the own grid, the report sent, the procedure (IARU
// region and report or grid style), the six message templates (empty: the
// procedure's own), the sequencer and the report levels of a ping in dB.
inline constexpr TextSetting kMyGrid{"my_grid", ""};
inline constexpr TextSetting kReportSent{"report_sent", "26"};
inline constexpr ChoiceSetting kRegion{"region", "R1", {"R1", "R2"}};
inline constexpr ChoiceSetting kContactStyle{"contact_style", "report", {"report", "grid"}};
inline constexpr ChoiceSetting kContactKind{"contact_kind", "random", {"random", "sked"}};
inline constexpr TextSetting kTemplates[] = {{"tx1_template", ""}, {"tx2_template", ""}, {"tx3_template", ""},
                                             {"tx4_template", ""}, {"tx5_template", ""}, {"tx6_template", ""}};
inline constexpr ChoiceSetting kAutoSequence{"auto_sequence", "off", {"off", "on"}};
inline constexpr IntSetting kSeventyThreePeriods{"seventy_three_periods", 2, 1, 10};
// "on": a contact is logged as soon as it is complete, without the dialog.
inline constexpr ChoiceSetting kAutoLog{"auto_log", "off", {"off", "on"}};
inline constexpr RealSetting kReportLevels[] = {{"report_level7_db", 3, -20, 60},
                                                {"report_level8_db", 9, -20, 60},
                                                {"report_level9_db", 15, -20, 60}};

// The window: the heights of the message list, the ping list and the
// waterfall history in pixels, comma-separated (empty: the panel's own).
inline constexpr TextSetting kListSizes{"window_list_sizes", ""};
// The window: the widths of the left column (designed controls, contact
// panel) and the right one (the operating panel), comma-separated.
inline constexpr TextSetting kColumnSizes{"window_column_sizes", ""};

// The loggers' and maps' UDP protocol: off unless turned on; the server's
// address (a multicast group too, then sent with the TTL) and port.
inline constexpr ChoiceSetting kUdp{"udp", "off", {"off", "on"}};
inline constexpr TextSetting kUdpHost{"udp_host", "127.0.0.1"};
inline constexpr IntSetting kUdpPort{"udp_port", 2237, 1, 65535};
inline constexpr IntSetting kUdpTtl{"udp_multicast_ttl", 1, 0, 255};

}  // namespace quellmark::settings
