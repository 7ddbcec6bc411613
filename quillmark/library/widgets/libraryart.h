#pragma once

#include <QIcon>
#include <QPixmap>

namespace quillmark {

// The main window's pictures, drawn by the program itself: banner, picture buttons, title-strip
// images, the icons of the painted push buttons, the donation code and the program icon.
namespace LibraryArt {
QPixmap banner();               // 458 by 160
QPixmap mountButton(bool hot);  // 170 by 60
QPixmap listButton(bool hot);   // 170 by 60
QPixmap launchButton(bool hot); // 100 by 25
QPixmap programIcon(int size);
QPixmap menuImage();     // 16 by 16
QPixmap minimizeImage(); // 20 by 20
QPixmap closeImage();    // the diagonal cross, 80 by 80, shown scaled to 20 by 20
QPixmap donationCode();  // 256 by 256
enum class ButtonIcon { Repair, Backup, Clear, Save, Toggle, Remove, Edit, Preview };
QIcon buttonIcon(ButtonIcon which);
// The user-interface fonts: "微软雅黑" for the list and texts, "宋体" 12 pixels for buttons, each
// with the CJK font of the system behind it.
QFont textFont(int pixelSize = 12);
QFont buttonFont();
} // namespace LibraryArt

} // namespace quillmark
