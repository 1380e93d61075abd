#include "sound_player.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

QUrl assetOf(RunSound sound)
{
    return QUrl(sound == RunSound::pouringCoffee ? QStringLiteral("qrc:/sounds/pouring-coffee.wav")
                                                 : QStringLiteral("qrc:/sounds/tiger_roar.wav"));
}

} // namespace

void SoundPlayer::play(RunSound sound)
{
    QSoundEffect*& effect = _effects[size_t(sound)];
    if (!effect) {
        effect = new QSoundEffect(this);
        effect->setSource(assetOf(sound));
    }
    // Loading is asynchronous; a sound asked for while it still loads starts once it is ready.
    effect->play();
}
