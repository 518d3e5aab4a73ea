#include "sound/music_player.h"

#include "character/settings.h"
#include "pemi/big5.h"
#include "pemi/registry.h"
#include "pemi/transcript.h"

namespace pemi {

std::string TuneResourceName(std::string_view tune) {
    std::string out = "MIDI_";
    for (size_t i = 0; i < tune.size();) {
        const size_t n = CharLength(tune, i);
        if (n == 1 && tune[i] == '.') out += '_';
        else out.append(tune.substr(i, n));
        i += n;
    }
    return UpperAscii(out);
}

CMusicPlayer::CMusicPlayer(std::string install_folder)
    : installFolder_(std::move(install_folder)), self_(std::make_shared<CMusicPlayer *>(this)) {}

CMusicPlayer::~CMusicPlayer() {
    *self_ = nullptr;
    CloseDevice();
    output_.reset();
    bank_.reset();
}

void CMusicPlayer::ReadSetting(CRegistryStore &registry) {
    enabled_ = registry.ReadInt(settings::kInitial, settings::kBgm, 1) != 0;
}

ResourceBytes CMusicPlayer::FindTune(const std::string &name) {
    if (ResourceBytes bytes = ProgramResources().Find("MIDI", name)) return bytes;
    // The bank: beside the program, then in the install folder (no drive
    // letters to scan here).
    if (!bank_) bank_ = OpenBank(BankCandidates("PemiBGM.so", "PBM.epd", installFolder_), "GetGBMHandle");
    return bank_ ? bank_->module.Find("MIDI", name) : ResourceBytes{};
}

void CMusicPlayer::CloseDevice() {
    if (device_ == -1) return;
    device_ = -1;
    stopping_ = -1;
    // Its end notice, if still to come, names a device that is gone.
    if (output_) output_->Stop();
    TranscriptBig5("tune-end", currentTune_);
}

bool CMusicPlayer::OpenAndPlay(bool follow_daily, bool repeat_same) {
    repeatSame_ = false;
    CloseDevice();
    if (!output_) output_ = CreateMusicOutput();
    if (!output_ || !output_->Load(tune_.data(), tune_.size())) return false;
    const long id = nextDevice_++;
    std::weak_ptr<CMusicPlayer *> weak = self_;
    const bool ok = output_->Play([weak, id](MusicOutput::End code) {
        if (auto self = weak.lock(); self && *self) (*self)->OnMusicNotify(code, id);
    });
    if (!ok) return false;
    device_ = id;
    followDaily_ = follow_daily;
    repeatSame_ = repeat_same;
    TranscriptBig5("tune", currentTune_);
    return true;
}

bool CMusicPlayer::PlayTune(std::string_view tune, bool follow_daily, bool repeat_same) {
    // A request for the tune being started is already being served.  No step
    // below waits for messages (the output stops at once, so there is no
    // stop notice to wait for), so only a nested call from the player's own
    // work could get here; the guard keeps it harmless should that change.
    if (!request_.empty() && tune == request_) return true;
    const std::string outer = request_;
    request_ = std::string(tune);
    repeatSame_ = false;
    auto finish = [this, &outer](bool ok) {
        request_ = outer;
        return ok;
    };
    if (!enabled_) return finish(false);

    const std::string name = TuneResourceName(tune);
    if (name == loadedResource_) {
        // A stop asked for has already silenced it; only its notice is still
        // to come.  Closed now, the tune starts over.
        if (device_ != -1 && stopping_ == device_) CloseDevice();
        if (device_ == -1) return finish(OpenAndPlay(follow_daily, repeat_same));
        // Already playing: left alone, but what follows it is what this
        // request asks for (otherwise its repeat would be lost).
        followDaily_ = follow_daily;
        repeatSame_ = repeat_same;
        return finish(true);
    }

    ResourceBytes bytes = FindTune(name);
    if (!bytes || bytes.size == 0) return finish(false);
    std::vector<unsigned char> tuneBytes(bytes.data, bytes.data + bytes.size);

    // What plays gives way.  The output stops at once, so the device is
    // closed here instead of waiting for the stop's notice (which then names
    // a closed device and is ignored): waiting would let other messages run
    // in the middle of this request.
    CloseDevice();
    tune_ = std::move(tuneBytes);
    loadedResource_ = name;
    currentTune_ = std::string(tune);
    return finish(OpenAndPlay(follow_daily, repeat_same));
}

void CMusicPlayer::StopTune(bool close_now) {
    followDaily_ = false;
    if (device_ == -1) return;
    if (close_now) {
        CloseDevice();
    } else if (stopping_ != device_) {
        stopping_ = device_;
        output_->Stop();
    }
}

void CMusicPlayer::OnMusicNotify(MusicOutput::End code, long device) {
    if (device == -1 || device != device_) return;
    if (stopping_ == device) {
        // The stop asked for has come through (or the tune ended just
        // before it): closed, and nothing follows.
        CloseDevice();
        return;
    }
    if (code != MusicOutput::End::Normal) return;
    CloseDevice();
    if (repeatSame_) OpenAndPlay(followDaily_, true);
    else if (followDaily_) PlayDaily(0);
}

bool CMusicPlayer::PlayDaily(int variant) {
    if (!daily_) return false;
    const std::string tune = daily_(variant);
    if (tune.empty()) return false;
    return PlayTune(tune, true, false);
}

}  // namespace pemi
