#pragma once
// The share the wait dialog's bar shows while a long step tells how far it
// has got. Reports come a few times a second; between two of them the bar
// glides toward the share last told, one look of the waiting loop at a time
// (half the way left each look, at least a pixel), as the system's own
// progress bar does, so that it keeps moving while the step does. It never
// shows more than was told. Shares are in per mille.
namespace vx {

class WaitBarGlide {
public:
    // `pixels`: the width of the bar, which sets the least move worth a look.
    explicit WaitBarGlide(int pixels);

    // A new share told. The first one, or one below what is shown (the step
    // started over), is shown at once.
    void told(int perMille);
    // One look: moves what is shown toward the share told. False when it was
    // there already.
    bool look();
    // Shows at once the share told (the step has ended).
    void catchUp() { shown_ = told_; }
    // Forgets the step's shares: the next one told is shown at once.
    void reset();

    int shown() const { return shown_; }

private:
    int onePixel_;
    int told_ = -1;
    int shown_ = -1;
};

} // namespace vx
