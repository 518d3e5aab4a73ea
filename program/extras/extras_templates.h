// The templates of the opening, the profile, the album and the monitor: the
// name balloon (291), the profile questions (273-276), the settings balloon
// (294), the album viewer (318), the monitor window (244) and the start-date
// dialog of "-wait" (327).
#pragma once

namespace pemi {

// Registers them (once; later calls do nothing).
void AddExtrasTemplates();

}  // namespace pemi
