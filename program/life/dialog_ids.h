// Balloon templates and the ids of their controls and answers, as her life's
// controllers ask them (the templates themselves live with the balloons in
// program/resources).
#pragma once

namespace pemi {

namespace dialog {
constexpr int kLine = 242;             // a line she says, no answers
constexpr int kAck = 248;              // a line and "嗯"
constexpr int kPastDate = 266;
constexpr int kTakeOver = 268;         // she offers to take over a PIM task
constexpr int kEveningQuestion = 292;  // at bedtime; answers itself after 30 s
constexpr int kNightCall = 293;        // woken at night
constexpr int kIdleQuestion = 307;     // late in the evening with a balloon open
constexpr int kChoiceShort = 328;      // three answers of the user, short
constexpr int kChoiceLong = 317;       // the same, long answers
constexpr int kSceneQuestion = 247;    // a scene's invitation: "是" or "不"
constexpr int kEventLine = 316;        // a line of her talk
// The scene panel: the opening, album and bonus scenes, memorial scenes.
constexpr int kScenePanelOpening = 310;
constexpr int kScenePanelAlbum = 313;
constexpr int kScenePanelMemorial = 315;
}  // namespace dialog

namespace control {
constexpr int kLineText = 1140;  // the static that holds her line
}  // namespace control

namespace answer {
constexpr int kOk = 1;
constexpr int kCancel = 2;  // also Escape and every balloon closed by the program
// 292
constexpr int kGoToSleep = 1;
constexpr int kGoOut = 2;
// 293
constexpr int kLetHerInForPim = 1705;
constexpr int kJustChat = 1706;
// 307
constexpr int kGoodNight = 1727;
constexpr int kNotYet = 1;
// the main menus
constexpr int kGoodbye = 1013;
// 317, 328
constexpr int kChoice1 = 1746;
constexpr int kChoice2 = 1747;
constexpr int kChoice3 = 1748;
// 247
constexpr int kSceneYes = 1176;
constexpr int kSceneNo = 1177;
}  // namespace answer

}  // namespace pemi
