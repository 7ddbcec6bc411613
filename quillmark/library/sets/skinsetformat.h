#pragma once

#include "quillmark/library/sets/skinset.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillmark {

// The two shared forms of a skin set.
//
// The file ".qmset" is UTF-8 JSON:
//   {"format": "qmset", "version": 1, "name": "...",
//    "skins": [{"file": "a.zip", "hero": "...", "size": 123, "sha256": "<64 hex digits>"}, ...]}
//
// The text code fits a chat message: "QMSET1-" followed by base64url (no padding) of a
// zlib-compressed binary form (name; per skin the first 16 bytes of its SHA-256, its size, hero
// and file name, so that a friend's import finds it by hash and names what is missing) and four
// check bytes (the start of the SHA-256 of the compressed bytes), which catch a code cut short
// or mistyped.
//
// Reading checks everything before anything is used: a bad file or code gives nothing and an
// error text in plain words.
class SkinSetFormat final
{
public:
    static inline const QString CodePrefix = QStringLiteral("QMSET1-");
    static inline const QString FileSuffix = QStringLiteral("qmset");
    // Bytes of SHA-256 a text code keeps per skin.
    static constexpr int CodeHashBytes = 16;
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
    static constexpr int MaxSkins = 5000;

    static QByteArray toJson(const SkinSet& set);
    static std::optional<SkinSet> fromJson(const QByteArray& bytes, QString* error);
    static QString toCode(const SkinSet& set);
    static std::optional<SkinSet> fromCode(const QString& code, QString* error);
    // Whether the text looks like a code (its prefix), for callers that take a file or a code.
    static bool looksLikeCode(const QString& text);

    // A file name a set's entry may carry: no folder part, nothing that walks out of a folder.
    static bool isPlainFileName(const QString& name);
};

} // namespace quillmark
