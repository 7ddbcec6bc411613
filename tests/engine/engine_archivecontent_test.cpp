// What a mount learns from the archive's entries: the hero's name (GetName) and the preview
// pictures written under RunDir/AvatarSkins.

#include "tests/engine/enginefixture.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

TEST_F(EngineTest, HeroNameFromEntries)
{
    struct Case
    {
        const char* archive;
        QList<QByteArray> entries;
        QString name;
    };
    // Entries are counted per hero, ignoring case. In e.zip Jinx comes first with 1, but Ahri wins
    // with 3, the lowercase folder included. In i.zip the two AnnieTibbers entries and the one for
    // Annie make 3, a tie with SRU_Baron, so being a known hero decides. A bare folder entry is
    // enough (g.zip), and an unknown folder gives its own name (h.zip). A file directly under
    // Characters does not count, so MySkin.zip falls back to the archive's base name.
    const QList<Case> cases = {
        {"a.zip", {"DATA/Characters/Tristana/Tristana.skn"}, QStringLiteral("麦林炮手")},
        {"b.zip", {"data/characters/GAREN/garen.dds"}, QStringLiteral("德玛西亚之力")},
        {"c.zip", {"DATA/Characters/MonkeyKing/a.dds"}, QStringLiteral("齐天大圣")},
        {"d.zip",
         {"DATA/Characters/Chogath/a.dds", "DATA/Characters/Khazix/a.dds", "DATA/Characters/Khazix/b.dds"},
         QStringLiteral("虚空掠夺者")},
        {"e.zip",
         {"DATA/Characters/Jinx/a.dds", "DATA/Characters/Ahri/a.dds", "DATA/Characters/Ahri/b.dds",
          "DATA/Characters/ahri/c.dds"},
         QStringLiteral("九尾妖狐")},
        {"f.zip", {"Characters/FiddleSticks/Skins/x.dds"}, QStringLiteral("远古恐惧")},
        {"g.zip", {"DATA/Characters/Velkoz/"}, QStringLiteral("虚空之眼")},
        {"h.zip", {"DATA/Characters/Zzyzx/zzyzx.skn"}, QStringLiteral("Zzyzx")},
        // Companion objects count for their hero; known heroes beat monsters and minions.
        {"i.zip",
         {"DATA/Characters/AnnieTibbers/a.dds", "DATA/Characters/AnnieTibbers/b.dds",
          "DATA/Characters/SRU_Baron/a.dds", "DATA/Characters/SRU_Baron/b.dds",
          "DATA/Characters/SRU_Baron/c.dds", "DATA/Characters/Annie/a.dds"},
         QStringLiteral("黑暗之女")},
        {"MySkin.zip", {"readme.txt", "DATA/Characters/notafolder.dds"}, QStringLiteral("MySkin")},
        {"皮肤包.zip", {"textures/a.dds"}, QStringLiteral("皮肤包")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        // Each case gets its own game folder, so no earlier archive is mounted when the name is
        // read.
        GameFolder g;
        ZipBuilder zip;
        for (const QByteArray& entry : c.entries)
            zip.add(entry, "data");
        ASSERT_EQ(mount(g.gameDir(), g.archive(QString::fromUtf8(c.archive), zip)), 1);
        EXPECT_EQ(lastName(), c.name);
    }
}

TEST_F(EngineTest, PreviewPicturesFromThePngInTheArchive)
{
    GameFolder g;
    QImage art(300, 600, QImage::Format_ARGB32);
    art.fill(QColor(200, 30, 40));
    // A larger picture without a telling name loses to the loading-screen art.
    QImage noise(400, 400, QImage::Format_ARGB32);
    // Larger here means bytes: the noise has fewer pixels than the art (160000 against 180000),
    // but random pixels hardly compress while a single flat colour shrinks to very little. The
    // mask sets alpha to 255, so every pixel is opaque.
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xff000000u);
    ZipBuilder zip = heroArchive("Ahri");
    zip.add("DATA/Particles/glow.png", pngBytes(noise))
        .add("DATA/Characters/Ahri/Skins/Skin01/AhriLoadScreen_1.png", pngBytes(art));
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Ahri.zip"), zip)), 1);

    const QImage small(pictures(QStringLiteral("Ahri.zip/Ahri.zip.png")));
    const QImage large(pictures(QStringLiteral("Ahri.zip/Ahri.zip2.png")));
    ASSERT_FALSE(small.isNull());
    ASSERT_FALSE(large.isNull());
    // Both sizes keep the 1:2 shape of the 300x600 art: a height of 64 gives a width of 300 * 64 /
    // 600 = 32, and 410 gives 205.
    EXPECT_EQ(small.size(), QSize(32, 64));
    EXPECT_EQ(large.size(), QSize(205, 410));
    // The art is one flat colour, so scaling cannot alter it and an exact match proves the noise
    // was not chosen.
    EXPECT_EQ(large.pixelColor(100, 200), QColor(200, 30, 40));
    EXPECT_EQ(small.pixelColor(10, 10), QColor(200, 30, 40));
}

TEST_F(EngineTest, BrokenPicturesAreSkipped)
{
    GameFolder g;
    // A valid PNG signature followed by filler: it looks like a picture by its first bytes but
    // cannot be decoded.
    const QByteArray broken = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(3000, '\x07');
    QImage icon(20, 10, QImage::Format_RGB32);
    icon.fill(Qt::blue);

    ZipBuilder onlyBroken = heroArchive("Lux");
    onlyBroken.add("DATA/Characters/Lux/LuxLoadScreen.png", broken).add("notes/readme.png", "not a picture");
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Lux.zip"), onlyBroken)), 1);
    EXPECT_EQ(lastName(), QStringLiteral("光辉女郎"));
    // With no usable picture, not even the archive's picture folder is created, though the mount
    // and the hero's name succeed.
    EXPECT_FALSE(QFileInfo::exists(pictures(QStringLiteral("Lux.zip"))));

    ZipBuilder withGood = heroArchive("Ezreal");
    // The broken file has the telling name, so the engine has to pass over it and go on to the
    // plain icon.
    withGood.add("DATA/Characters/Ezreal/EzrealLoadScreen.png", broken).add("icon.png", pngBytes(icon));
    ASSERT_EQ(mount(g.gameDir(), g.archive(QStringLiteral("Ezreal.zip"), withGood)), 1);
    const QImage large(pictures(QStringLiteral("Ezreal.zip/Ezreal.zip2.png")));
    EXPECT_EQ(large.size(), QSize(20, 10)) << "small pictures are not enlarged";
    EXPECT_EQ(large.pixelColor(5, 5), QColor(Qt::blue));
}

} // namespace
