#include "runtime/work_progress.h"

#include <limits>

namespace quotary {
namespace {

class NoWatcher : public WorkProgress {
public:
    std::size_t PieceSize() const override { return std::numeric_limits<std::size_t>::max(); }
    void Reached(std::size_t, std::size_t) override {}
};

// The unit a stage reports its share of the whole in.
constexpr std::size_t kWhole = 10000;

}  // namespace

WorkProgress& Unwatched() {
    static NoWatcher watcher;
    return watcher;
}

void WorkStage::Reached(std::size_t done, std::size_t total) {
    const double part = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    whole_.Reached(static_cast<std::size_t>(kWhole * (from_ + (to_ - from_) * part)), kWhole);
}

}  // namespace quotary
