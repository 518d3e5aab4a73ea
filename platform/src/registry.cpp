#include "pemi/registry.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstdlib>

#include "pemi/big5.h"
#include "pemi/paths.h"
#include "pemi/transcript.h"

namespace pemi {

namespace {

QString Key(std::string_view section, std::string_view value) {
    return QString::fromStdString(Big5ToUtf8(section)) + '/' + QString::fromStdString(Big5ToUtf8(value));
}

// The settings library reads an unquoted value holding commas, as a person
// may write one by hand ("Flag0=,_job,_jmsg,"), as a list of its pieces;
// joined again at the commas it is the text that was written (like any
// unquoted value, without the spaces around it and its pieces).
QString ValueText(const QVariant &v) {
    if (v.metaType().id() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

}  // namespace

struct CRegistryStore::Impl {
    explicit Impl(const std::string &file) : settings(QString::fromStdString(file), QSettings::IniFormat) {}
    QSettings settings;
};

std::string CRegistryStore::DefaultFile() { return JoinPath(ConfigHome(), "Corvane/Pemi/Pemi.ini"); }

CRegistryStore::CRegistryStore(std::string file) : file_(file.empty() ? DefaultFile() : std::move(file)) {
    size_t slash = file_.rfind('/');
    // A folder that cannot be made shows in the writes (LastWriteOk).
    if (slash != std::string::npos) (void)MakeFolders(file_.substr(0, slash));
    impl_ = std::make_unique<Impl>(file_);
}

CRegistryStore::~CRegistryStore() = default;

std::string CutBig5(std::string_view text, size_t size) {
    return size == 0 ? std::string() : std::string(CutAtCharacter(text, size - 1));
}

size_t CRegistryStore::ReadString(std::string_view section, std::string_view value, std::string &out, size_t size,
                                  std::string_view def) {
    out = CutBig5(def, size);
    QVariant v = impl_->settings.value(Key(section, value));
    if (v.isValid()) {
        std::string big5;
        // A value edited by hand into something Big5 cannot hold reads as
        // missing rather than as mangled text.
        if (Utf8ToBig5(ValueText(v).toStdString(), &big5)) out = CutBig5(big5, size);
    }
    return out.size();
}

std::string CRegistryStore::Read(std::string_view section, std::string_view value, std::string_view def) {
    std::string out;
    ReadString(section, value, out, static_cast<size_t>(-1), def);
    return out;
}

int CRegistryStore::ReadInt(std::string_view section, std::string_view value, int def) {
    std::string s = Read(section, value, std::to_string(def));
    return std::atoi(s.c_str());
}

void CRegistryStore::WriteString(std::string_view section, std::string_view value, std::string_view text) {
    impl_->settings.setValue(Key(section, value), QString::fromStdString(Big5ToUtf8(text)));
    impl_->settings.sync();
    lastWriteOk_ = impl_->settings.status() == QSettings::NoError;
    if (TranscriptActive())
        Transcript("settings", Big5ToUtf8(section) + "/" + Big5ToUtf8(value) + " = \"" + Big5ToUtf8(text) + "\"");
}

void CRegistryStore::WriteInt(std::string_view section, std::string_view value, int n) {
    WriteString(section, value, std::to_string(n));
}

void CRegistryStore::WriteLongString(std::string_view section, std::string_view name, std::string_view text) {
    int piece = 0;
    size_t i = 0;
    while (i < text.size()) {
        // Pieces end on a character boundary so each one stays valid Big5.
        size_t end = i;
        while (end < text.size()) {
            size_t n = CharLength(text, end);
            if (end + n - i > 100) break;
            end += n;
        }
        WriteString(section, std::string(name) + std::to_string(piece++), text.substr(i, end - i));
        i = end;
    }
    WriteString(section, std::string(name) + std::to_string(piece), "");
}

size_t CRegistryStore::ReadLongString(std::string_view section, std::string_view name, std::string &out, size_t size) {
    out.clear();
    for (int piece = 0;; ++piece) {
        std::string part = Read(section, std::string(name) + std::to_string(piece));
        if (part.empty()) break;
        if (out.size() + part.size() >= size) {
            out += part;
            out = CutBig5(out, size);
            break;
        }
        out += part;
    }
    return out.size();
}

}  // namespace pemi
