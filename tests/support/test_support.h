#pragma once

#include <deque>
#include <string>

#include "pemi/random.h"

namespace pemi::test {

// A random source that answers the values given, in turn, then the last one
// again and again.
class ScriptedSource : public RandomSource {
public:
    explicit ScriptedSource(std::deque<int> values = {0}) : values_(std::move(values)) {}
    int Next() override {
        if (values_.size() > 1) {
            const int v = values_.front();
            values_.pop_front();
            return v;
        }
        return values_.empty() ? 0 : values_.front();
    }

private:
    std::deque<int> values_;
};

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at a fresh temporary folder.
std::string IsolateUserFolders();
std::string TempFolder();
std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &bytes);

}  // namespace pemi::test
