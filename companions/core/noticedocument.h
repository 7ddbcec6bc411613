#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace companions {

// The maker's notice document that "popup" shows ([Shell] PopupNotice of maker.ini), GBK text:
// the first line is the notice number, the second its title, the rest its body.
struct NoticeDocument
{
    QString number;
    QString title;
    QString body;

    // Nothing when the document has no number line.
    static std::optional<NoticeDocument> parse(const QByteArray& bytes);

    // Whether it is to be shown: unless its number equals Notice/Number of config.ini.
    bool isNewFor(const QString& runDir) const;
    // Stores its number as Notice/Number, so it shows once.
    void markShown(const QString& runDir) const;
};

} // namespace companions
