#pragma once
// Runs a producer of pieces of text on a thread of its own and hands the
// pieces, in order, to a consumer on the calling thread, so that making a
// large table's text and writing it to disk overlap. Only a few pieces wait
// at a time, so memory stays small whatever the size of the whole.
#include <functional>
#include <string_view>

namespace vx {

class PieceRelay {
public:
    using Sink = std::function<void(std::string_view)>;

    // Calls produce(sink) on another thread, and consume(piece) here for each
    // piece it gives. The first failure of either side stops both and is
    // passed on as it is; nothing more is consumed after the producer fails.
    static void run(const std::function<void(const Sink&)>& produce, const Sink& consume);
};

} // namespace vx
