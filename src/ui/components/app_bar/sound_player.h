#pragma once

#include <QObject>

#include <array>

class QSoundEffect;

enum class RunSound { pouringCoffee, tigerRoar };

// Plays the short sound that greets a run. Each sound is loaded the first time it is played, so
// a workspace that never runs opens no audio device, and play() returns at once whether or not
// the machine can play anything.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr) : QObject(parent) {}

    void play(RunSound sound);

private:
    std::array<QSoundEffect*, 2> _effects{};
};
