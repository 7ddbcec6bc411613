#include "widgets/qtprompter.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QtPrompter::QtPrompter(QWidget* parent) : m_parent(parent) {}

void QtPrompter::setParentWidget(QWidget* parent)
{
    m_parent = parent;
}

void QtPrompter::message(Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool QtPrompter::askYesNo(Icon icon, const QString& caption, const QString& text)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    // Only an explicit No stops the flow (Escape counts as No).
    return box.exec() != QMessageBox::No;
}

QStringList QtPrompter::pickFiles(const QString& title, const QString& filter)
{
    // Every name comes back as its own full path, so a ";" inside a file name is just a letter.
    QStringList files = QFileDialog::getOpenFileNames(m_parent, title, QString(), qtFilter(filter));
    for (QString& f : files)
        f = QDir::toNativeSeparators(f);
    return files;
}

QString QtPrompter::pickFolder(const QString& title)
{
    return QDir::toNativeSeparators(QFileDialog::getExistingDirectory(m_parent, title));
}

QString QtPrompter::pickSaveFile(const QString& title, const QString& suggestedName, const QString& filter)
{
    return QDir::toNativeSeparators(
        QFileDialog::getSaveFileName(m_parent, title, suggestedName, qtFilter(filter)));
}

QString QtPrompter::qtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns.isEmpty())
            continue;
        filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}
