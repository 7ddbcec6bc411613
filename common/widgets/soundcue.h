#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace qmk {

// A short WAV sound from the resources, played without waiting. A missing or broken sound, or no
// audio device, only means silence. Backends: soundcue_posix.cpp (Qt Multimedia) and
// soundcue_win.cpp (the system's PlaySound, so the Windows build needs no Qt Multimedia).
class SoundCue final : public QObject
{
public:
    // `resource` is a Qt resource path such as ":/shell/question.wav".
    explicit SoundCue(const QString& resource, QObject* parent = nullptr);
    ~SoundCue() override;

    void play();

private:
    QObject* m_effect = nullptr; // POSIX: the QSoundEffect
    QByteArray m_wave;           // Windows: the WAV bytes, alive while they may play
};

} // namespace qmk
