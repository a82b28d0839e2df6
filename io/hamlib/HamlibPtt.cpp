#include "io/hamlib/HamlibPtt.h"

#include <hamlib/rig.h>

#include <utility>

#include "io/hamlib/HamlibLocale.h"
#include "io/hamlib/HamlibRigList.h"

namespace quellmark {
namespace {

// rigerror() returns Hamlib's saved debug trail with the message at its end,
// so its first line is whatever Hamlib last chattered about; rigerror2() is
// the message alone (with a line break to cut).
std::string HamlibError(int code) {
    std::string text = rigerror2(code);
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    return text;
}

// A rig that stops answering must not hold the window for long.
constexpr const char* kTimeoutMs = "1000";

}  // namespace

HamlibPtt::HamlibPtt(PttSettings settings) : settings_(std::move(settings)) {
    // Hamlib's own chatter on stderr would bury the station's messages.
    rig_set_debug(RIG_DEBUG_NONE);
    openFailure_ = "Cannot key the transmitter through " + DescribePtt(settings_);
}

HamlibPtt::~HamlibPtt() { Close(); }

bool HamlibPtt::Configure(const char* name, const std::string& value) {
    const token_t token = rig_token_lookup(rig_, name);
    const int status = token == RIG_CONF_END ? -RIG_EINVAL : rig_set_conf(rig_, token, value.c_str());
    if (status == RIG_OK) return true;
    lastError_ = std::string("cannot set ") + name + " to " + value + ": " + HamlibError(status);
    return false;
}

bool HamlibPtt::Open() {
    Close();
    lastError_.clear();
    const bool cat = settings_.method == PttMethod::Cat;
    const rig_model_t model = cat ? settings_.rigModel : RIG_MODEL_DUMMY;
    // Checked first: rig_init may end the program for a model Hamlib does
    // not list (see RigModelListed).
    rig_ = RigModelListed(model) ? rig_init(model) : nullptr;
    if (rig_ == nullptr) {
        lastError_ = "Hamlib knows no rig model " + std::to_string(model);
    } else {
        bool configured = Configure("timeout", kTimeoutMs);
        if (cat) {
            configured = configured && Configure("rig_pathname", settings_.rigPort) && Configure("ptt_type", "RIG");
            if (settings_.rigBaud > 0) configured = configured && Configure("serial_speed", std::to_string(settings_.rigBaud));
        } else {
            configured = configured && Configure("ptt_type", "CM108") &&
                         Configure("ptt_pathname", settings_.cm108Device) &&
                         Configure("ptt_bitnum", std::to_string(settings_.cm108Gpio - 1));
        }
        const int status = configured ? OpenRigInCNumericLocale(rig_) : RIG_OK;
        if (status != RIG_OK) lastError_ = HamlibError(status);
        if (!configured || status != RIG_OK) {
            rig_cleanup(rig_);
            rig_ = nullptr;
        }
    }
    if (rig_ == nullptr) {
        openFailure_ = "Cannot key the transmitter through " + DescribePtt(settings_) + ":\n" + lastError_;
        return false;
    }
    // A rig may come up keyed by an earlier program; it must not stay so.
    // The station checks this first change like every other.
    return true;
}

bool HamlibPtt::Key(bool keyed) {
    if (rig_ == nullptr) {
        lastError_ = "the rig is not open";
        return false;
    }
    const int status = rig_set_ptt(rig_, RIG_VFO_CURR, keyed ? RIG_PTT_ON : RIG_PTT_OFF);
    if (status == RIG_OK) return true;
    lastError_ = std::string(keyed ? "cannot key PTT: " : "cannot release PTT: ") + HamlibError(status);
    return false;
}

void HamlibPtt::Close() {
    if (rig_ == nullptr) return;
    Key(false);
    rig_close(rig_);
    rig_cleanup(rig_);
    rig_ = nullptr;
}

std::optional<DialReading> HamlibPtt::ReadDial() {
    if (rig_ == nullptr || settings_.method != PttMethod::Cat) return std::nullopt;
    // Hamlib answers from its cache for a while; a read-back wants the rig.
    rig_set_cache_timeout_ms(rig_, HAMLIB_CACHE_ALL, 0);
    // Hamlib's network client reads the numbers in the C locale and frees
    // the caller's numeric locale doing so (see HamlibLocale.h).
    freq_t frequency = 0;
    if (InCNumericLocale([&] { return rig_get_freq(rig_, RIG_VFO_CURR, &frequency); }) != RIG_OK || frequency <= 0) {
        return std::nullopt;
    }
    DialReading reading;
    reading.hz = frequency;
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    if (InCNumericLocale([&] { return rig_get_mode(rig_, RIG_VFO_CURR, &mode, &width); }) == RIG_OK) {
        reading.mode = rig_strrmode(mode);
    }
    reading.at = std::chrono::steady_clock::now();
    return reading;
}

}  // namespace quellmark
