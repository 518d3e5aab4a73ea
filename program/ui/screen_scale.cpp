#include "ui/screen_scale.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string>

namespace pemi {

int WindowScaleSetting(std::string_view value) {
    if (value == "1" || value == "2" || value == "3") return value[0] - '0';
    return 0;
}

void PrepareScreenScale(int scale) {
    if (scale == 0) {
        // A rounding asked for by hand wins.
        if (!std::getenv("QT_SCALE_FACTOR_ROUNDING_POLICY"))
            QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
        return;
    }
    // The screen's own ratio off, the chosen one for every screen.
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    setenv("QT_SCALE_FACTOR", std::to_string(scale).c_str(), 1);
    unsetenv("QT_SCREEN_SCALE_FACTORS");
}

void PreferXWayland() {
    auto set = [](const char *name) {
        const char *v = std::getenv(name);
        return v && *v;
    };
    if (!set("QT_QPA_PLATFORM") && set("WAYLAND_DISPLAY") && set("DISPLAY")) setenv("QT_QPA_PLATFORM", "xcb", 1);
}

}  // namespace pemi
