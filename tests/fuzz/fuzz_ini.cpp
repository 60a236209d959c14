// Settings and data files are outside data: any bytes must parse, read and write back without
// a crash, and a written entry must read back.
#include "platform/ini/profile_document.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The text the walk reads (UTF-16 as UTF-8), without a CR or LF anywhere.
QByteArray withoutLineEnds(QByteArrayView bytes)
{
    QByteArray text = decodedProfileText(bytes).value_or(bytes.toByteArray());
    text.removeIf([](char c) { return c == '\r' || c == '\n'; });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ProfileDocument document = ProfileDocument::parse(bytes);
    (void)document.value(u"Settings", u"LastSavedFolder");
    (void)document.value(u"DATA", u"Data1");

    // Writing back what was read changes nothing on a second round, and of text that decodes
    // it changes only the line ends.
    const QByteArray once = document.toBytes();
    if (ProfileDocument::parse(once).toBytes() != once) {
        std::abort();
    }
    if (document.isDecodable() && withoutLineEnds(bytes) != withoutLineEnds(once)) {
        std::abort();
    }

    const QString value = QStringLiteral("/home/user/\u00e9t\u00e9 \"data\"");
    if (!document.setValue(QStringLiteral("Settings"), QStringLiteral("LastSavedFolder"), value)) {
        std::abort();
    }
    const ProfileDocument reread = ProfileDocument::parse(document.toBytes());
    if (reread.value(u"settings", u"lastsavedfolder") != value) {
        std::abort();
    }
    return 0;
}
