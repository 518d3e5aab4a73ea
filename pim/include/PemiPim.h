// The PIM library's exported interface (filled in with the library itself).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Opens the library inside the host's window (a QWidget *), with its panel
// at (x, y); notices reach the host as message `message`.
int OpenPim(void *host_window, int x, int y, int message);
void ClosePim(void);

#ifdef __cplusplus
}
#endif
