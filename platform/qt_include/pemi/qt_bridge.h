// Where Big5 text meets Qt.  Only the platform layer and the UI folders use
// this header.
#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

namespace pemi {

QString ToQString(std::string_view big5);
// False (and *out untouched) when the text holds a character Big5 cannot.
bool FromQString(const QString &text, std::string *out);

// 細明體 at 12 pixels without antialiasing (installs the substitution once).
QFont BalloonFont();

}  // namespace pemi
