// The background music: one tune at a time, a Standard MIDI File from the
// program's own resources or the music bank (PemiBGM.so, or PBM.epd in the
// install folder), played from memory through the platform's MIDI output.
// When a tune ends by itself it is played again (repeat same) or the tune of
// the time of day follows (follow daily).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pemi/audio.h"
#include "pemi/resources.h"

namespace pemi {

class CRegistryStore;

// "01asa.mid" -> "MIDI_01ASA_MID": every '.' becomes '_', "MIDI_" in front,
// upper case.
std::string TuneResourceName(std::string_view tune);

class CMusicPlayer {
public:
    // Asked for the tune of the current time of day ("01asa.mid"); an empty
    // answer plays nothing.
    using DailyTune = std::function<std::string(int variant)>;

    // `install_folder`: the "Initial"/"CDROM" setting (may be empty).
    explicit CMusicPlayer(std::string install_folder = {});
    // Closes the tune and lets the music bank go.
    ~CMusicPlayer();
    CMusicPlayer(const CMusicPlayer &) = delete;
    CMusicPlayer &operator=(const CMusicPlayer &) = delete;

    // Music on or off.  Off refuses every tune (a tune already playing is
    // stopped by whoever switches it off).
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    // Reads "Initial"/"BGM" (default "1"; a non-zero number is on).
    void ReadSetting(CRegistryStore &registry);

    // Plays `tune` ("01asa.mid").  The tune already playing is left alone;
    // requested again after it stopped, it starts over.  Whatever else plays
    // is stopped first.  False when music is off or the tune cannot be found
    // or played.
    bool PlayTune(std::string_view tune, bool follow_daily, bool repeat_same);
    // Stops the tune.  With `close_now` the device is closed at once;
    // otherwise the stop's end notice closes it.  Either way nothing follows
    // the tune.
    void StopTune(bool close_now);
    // The end notice of the tune opened as `device`: a normal end closes it
    // and plays it again (repeat same) or plays the daily tune (follow
    // daily).  An aborted tune changes nothing, unless it is the stop asked
    // for, which closes the device.  Notices of a device no longer open are
    // ignored.
    void OnMusicNotify(MusicOutput::End code, long device);
    // Plays the tune of the time of day (asked through the daily hook),
    // following the daily cycle and not repeating.
    bool PlayDaily(int variant = 0);
    void SetDailyTune(DailyTune hook) { daily_ = std::move(hook); }

    // The open device (a tune playing or stopping), -1 when closed.
    long DeviceId() const { return device_; }
    bool IsPlaying() const { return device_ != -1; }
    // The tune last loaded ("01asa.mid") and its resource name.
    const std::string &CurrentTune() const { return currentTune_; }
    const std::string &LoadedResource() const { return loadedResource_; }
    bool FollowDaily() const { return followDaily_; }
    bool RepeatSame() const { return repeatSame_; }
    bool IsBankLoaded() const { return bank_ != nullptr; }

private:
    ResourceBytes FindTune(const std::string &name);
    bool OpenAndPlay(bool follow_daily, bool repeat_same);
    void CloseDevice();

    bool enabled_ = true;
    std::string installFolder_;
    std::unique_ptr<Bank> bank_;
    std::unique_ptr<MusicOutput> output_;
    // The tune as loaded: played again from here without asking the
    // resources again.
    std::vector<unsigned char> tune_;
    std::string loadedResource_;
    std::string currentTune_;
    std::string request_;  // tune being started, against nested requests
    long device_ = -1;
    long nextDevice_ = 0;
    long stopping_ = -1;  // device whose stop notice is awaited
    bool followDaily_ = false;
    bool repeatSame_ = false;
    DailyTune daily_;
    // End notices hold this weakly; they find nothing once the player is gone.
    std::shared_ptr<CMusicPlayer *> self_;
};

}  // namespace pemi
