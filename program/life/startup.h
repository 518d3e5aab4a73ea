// Start-up and closing: the previous start and the days since, the sleep
// lock, her condition, the event table and flags, her lines, what an
// absence costs, the first room (black before a scene), the PIM library;
// the start tick that decides whether she is home (or plays the scene);
// whether the window may close and what closing writes; the settings
// balloon (32850) and the switches it changes.
#pragma once

namespace pemi {

class CLife;
class CScenes;

class CStartup {
public:
    CStartup(CLife &life, CScenes &scenes);

    // Reads the settings and puts her into the room (before the first frame).
    void InitialUpdate();
    // The frame's close request: false while she is busy (the frame then
    // refuses).
    bool MayClose() const;
    // The window closes: what an end while asleep means, music and
    // animation stop.
    void PrepareClose();
    void FrameStateChanged(bool minimised);
    // The settings balloon; after a confirmation the voices and the music
    // follow their stored switches (the music stops or starts at once).
    void EditSettings();

private:
    void ReadLastBoot();
    void StartTick();
    void StartOfDay();

    CLife &life_;
    CScenes &scenes_;
};

}  // namespace pemi
