#include "common/widgets/soundcue.h"

#include <QFile>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// mmsystem.h needs the types of windows.h first.
#include <mmsystem.h>

namespace qmk {

SoundCue::SoundCue(const QString& resource, QObject* parent) : QObject(parent)
{
    QFile file(resource);
    if (file.open(QIODevice::ReadOnly))
        m_wave = file.readAll();
}

SoundCue::~SoundCue()
{
    // PlaySound reads the bytes while it plays: stop before they go away.
    if (!m_wave.isEmpty())
        ::PlaySoundW(nullptr, nullptr, 0);
}

void SoundCue::play()
{
    if (m_wave.isEmpty())
        return;
    ::PlaySoundW(reinterpret_cast<LPCWSTR>(m_wave.constData()), nullptr,
                 SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

} // namespace qmk
