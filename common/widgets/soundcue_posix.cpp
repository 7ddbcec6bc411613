/*
 * Plays the sound through QSoundEffect, which loads its source in the background; a failed load
 * turns play() into a no-op.
 */
#include "common/widgets/soundcue.h"

#include <QSoundEffect>
#include <QUrl>

namespace qmk {

SoundCue::SoundCue(const QString& resource, QObject* parent) : QObject(parent)
{
    auto* effect = new QSoundEffect(this);
    // QSoundEffect takes a URL, so ":/shell/question.wav" becomes "qrc:/shell/question.wav".
    effect->setSource(QUrl(QStringLiteral("qrc") + resource));
    m_effect = effect;
}

SoundCue::~SoundCue() = default;

void SoundCue::play()
{
    auto* effect = static_cast<QSoundEffect*>(m_effect);
    if (effect->status() != QSoundEffect::Error)
        effect->play();
}

} // namespace qmk
