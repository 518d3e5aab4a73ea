// Small pieces the tester automation's files share: numbers in a step's
// arguments and the wall clock its deadlines use.
#pragma once

#include <QDateTime>

#include <cstdlib>
#include <string>

namespace pemi::automation {

inline bool ToInt(const std::string &s, int *v) {
    char *end = nullptr;
    long n = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end) return false;
    *v = static_cast<int>(n);
    return true;
}

// A decimal or 0x hexadecimal number (word parameters).
inline bool ToWord(const std::string &s, long long *v) {
    char *end = nullptr;
    *v = std::strtoll(s.c_str(), &end, 0);
    return !s.empty() && !*end;
}

inline qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace pemi::automation
