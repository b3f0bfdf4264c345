#pragma once
// Long work goes in pieces and, between two pieces, tells how far it has
// come. Whoever watches may show it, keep a user interface alive meanwhile,
// and end the work by raising an exception from Reached; the work then leaves
// everything as it was before it began, as it does for any failure.

#include <cstddef>

namespace quotary {

class WorkProgress {
public:
    virtual ~WorkProgress() = default;
    // How many bytes one piece takes.
    virtual std::size_t PieceSize() const = 0;
    // `done` of `total`, in the work's own unit, are done. May raise.
    virtual void Reached(std::size_t done, std::size_t total) = 0;
};

// Work that nobody watches: one piece, nothing told.
WorkProgress& Unwatched();

// One stage of a longer work: its `done` of `total` count as the share from
// `from` to `to` (parts of the whole, 0 to 1) of the whole work.
class WorkStage : public WorkProgress {
public:
    WorkStage(WorkProgress& whole, double from, double to) : whole_(whole), from_(from), to_(to) {}
    std::size_t PieceSize() const override { return whole_.PieceSize(); }
    void Reached(std::size_t done, std::size_t total) override;

private:
    WorkProgress& whole_;
    double from_;
    double to_;
};

}  // namespace quotary
