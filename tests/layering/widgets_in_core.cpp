// Must not build: the core cannot reach Qt Widgets (tests/layering/probe.sh).
#include <QWidget>

int LayeringProbe() { return sizeof(QWidget); }
