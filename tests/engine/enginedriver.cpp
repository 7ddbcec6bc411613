// A second program for the two-process engine test: it loads the engine library given and, round
// after round, mounts two archives of its own, switches them off and on, and removes the one of
// the round before, alternating between the exports for many archives and those for one.
//
//   engine_driver LIBRARY GAMEDIR SOURCEFOLDER TAG ROUNDS
//
// The archives are SOURCEFOLDER/TAG_<round>_a.zip and TAG_<round>_b.zip. Afterwards every
// TAG_<round>_a.zip is mounted and listed, the last round's TAG_<round>_b.zip is mounted but not
// listed, and the others are gone. Exits 1 at the first call the engine refuses.

#include "engine/qmkengine.h"

#include <QFile>
#include <QLibrary>
#include <QString>

#include <cstdio>

namespace {

struct Engine
{
    decltype(&::StartupMount) mount = nullptr;
    decltype(&::StartupMounts) mountMany = nullptr;
    decltype(&::UninstallSkin) uninstall = nullptr;
    decltype(&::UninstallSkins) uninstallMany = nullptr;
    decltype(&::EnableOperation) enable = nullptr;
    decltype(&::EnableOperations) enableMany = nullptr;
};

bool check(bool ok, const char* what, int round)
{
    if (!ok)
        std::fprintf(stderr, "round %d: %s refused\n", round, what);
    return ok;
}

bool runRound(const Engine& e, const QByteArray& game, const QString& source, const QString& tag, int r)
{
    const QByteArray a = QStringLiteral("%1_%2_a.zip").arg(tag).arg(r).toUtf8();
    const QByteArray b = QStringLiteral("%1_%2_b.zip").arg(tag).arg(r).toUtf8();
    const QByteArray previous = QStringLiteral("%1_%2_b.zip").arg(tag).arg(r - 1).toUtf8();
    const QByteArray zipA = QFile::encodeName(source + QLatin1Char('/') + QString::fromUtf8(a));
    const QByteArray zipB = QFile::encodeName(source + QLatin1Char('/') + QString::fromUtf8(b));
    const bool many = r % 2 == 0;
    if (many) {
        const char* zips[] = {zipA.constData(), zipB.constData()};
        int results[2] = {};
        if (!check(e.mountMany(game.constData(), zips, 2, results, nullptr) == 2, "StartupMounts", r))
            return false;
    } else if (!check(e.mount(game.constData(), zipA.constData()) == 1 &&
                          e.mount(game.constData(), zipB.constData()) == 1,
                      "StartupMount", r)) {
        return false;
    }
    if (!check(e.enable(game.constData(), a.constData(), 0) == 1, "EnableOperation", r))
        return false;
    const char* names[] = {a.constData(), b.constData()};
    const int on[] = {1, 0};
    int results[2] = {};
    if (!check(e.enableMany(game.constData(), names, on, 2, results) == 2, "EnableOperations", r))
        return false;
    if (r == 0)
        return true;
    const char* gone[] = {previous.constData()};
    if (many)
        return check(e.uninstallMany(game.constData(), gone, 1, results) == 1, "UninstallSkins", r);
    return check(e.uninstall(game.constData(), previous.constData()) == 1, "UninstallSkin", r);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: engine_driver LIBRARY GAMEDIR SOURCEFOLDER TAG ROUNDS\n");
        return 2;
    }
    QLibrary library(QFile::decodeName(argv[1]));
    if (!library.load()) {
        std::fprintf(stderr, "%s\n", qPrintable(library.errorString()));
        return 2;
    }
    Engine e;
    e.mount = reinterpret_cast<decltype(e.mount)>(library.resolve("StartupMount"));
    e.mountMany = reinterpret_cast<decltype(e.mountMany)>(library.resolve("StartupMounts"));
    e.uninstall = reinterpret_cast<decltype(e.uninstall)>(library.resolve("UninstallSkin"));
    e.uninstallMany = reinterpret_cast<decltype(e.uninstallMany)>(library.resolve("UninstallSkins"));
    e.enable = reinterpret_cast<decltype(e.enable)>(library.resolve("EnableOperation"));
    e.enableMany = reinterpret_cast<decltype(e.enableMany)>(library.resolve("EnableOperations"));
    if (!e.mount || !e.mountMany || !e.uninstall || !e.uninstallMany || !e.enable || !e.enableMany) {
        std::fprintf(stderr, "the engine lacks an export\n");
        return 2;
    }
    const QByteArray game(argv[2]);
    const QString source = QFile::decodeName(argv[3]);
    const QString tag = QString::fromUtf8(argv[4]);
    const int rounds = QByteArray(argv[5]).toInt();
    for (int r = 0; r < rounds; ++r) {
        if (!runRound(e, game, source, tag, r))
            return 1;
    }
    return 0;
}
