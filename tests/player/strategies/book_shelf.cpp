// The player's way through the study's book-shelf task. A child matches a
// loose book to the empty places of the same book in the bookcase: the player
// reads the kind from the book's picture, takes the leftmost book that lies
// still in the row, and moves it from its centre to the centre of an empty slot
// of its kind, lifting the finger once the book has snapped into the shelf.
// Its demonstration, wrong moves and play are checked by the one player
// (tests/player/tasks.py); this plays it for the in-process runs (a room in a
// row, a missing picture).
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/player/strategy.h"

namespace player {
namespace {

std::string looseFile(int kind) { return wf::formatString("Phase1_BookView_Self_Book%d.png", kind); }
std::string liftedFile(int kind) { return wf::formatString("Phase1_BookView_Self_Book%d_Shadow.png", kind); }
std::string slotFile(int kind) { return wf::formatString("Phase1_BookView_Ward_Book%d.png", kind); }
std::string frameFile(int kind) { return wf::formatString("Phs1_Book_View_Frame_%d.png", kind); }

struct Book {
    Seen seen;
    int kind = 0;
};

// Books a finger can take: in the row, on screen and lying still, left to right.
std::vector<Book> looseBooks(const View& v) {
    std::vector<Book> books;
    for (int k = 1; k <= 4; ++k)
        for (const Seen& s : v.withFile(looseFile(k)))
            if (s.visible && s.onScreen() && s.actions == 0) books.push_back({s, k});
    std::sort(books.begin(), books.end(),
              [](const Book& a, const Book& b) { return a.seen.box.origin.x < b.seen.box.origin.x; });
    return books;
}

std::vector<Seen> slots(const View& v, int kind, bool filled) {
    std::vector<Seen> found;
    for (const Seen& s : v.withFile(slotFile(kind)))
        if (s.visible == filled) found.push_back(s);
    return found;
}

int filledSlots(const View& v) {
    int n = 0;
    for (int k = 1; k <= 4; ++k) n += static_cast<int>(slots(v, k, true).size());
    return n;
}

class BookShelf : public Strategy {
public:
    std::string name() const override { return "BookShelf"; }
    int room() const override { return 1; }
    int task() const override { return 1; }
    double celebrationDelay() const override { return 1.0; }
    double playToCompletion(Player& p) override {
        p.wait(2.1);
        p.shot("book_shelf_1_built");
        std::vector<bool> praised;
        double completedAt = -1;
        int particles = 0;
        for (int n = 1; n <= 7; ++n) {
            SCOPED_TRACE("book " + std::to_string(n));
            auto books = p.waitToFind(looseBooks);
            if (books.empty()) {
                ADD_FAILURE() << "no loose book to take";
                return -1;
            }
            const Book book = books.front();
            const View v = p.look();
            const auto free = slots(v, book.kind, false);
            if (free.empty()) {
                ADD_FAILURE() << "no free slot for a book of kind " << book.kind;
                return -1;
            }
            const wf::Vec2 target = free.front().centre();
            const int filled = filledSlots(v);
            const double t = p.time();
            p.press(book.seen.centre());
            auto stillHeld = [&] { return filledSlots(p.look()) == filled; };
            if (n == 1) {
                // Stop short of the compartment for a look at the held book.
                p.glideWhile({target.x, target.y - 110.0f}, stillHeld);
                const View over = p.look();
                if (stillHeld()) {
                    EXPECT_TRUE(anyVisible(over, liftedFile(book.kind))) << "the held book looks lifted";
                    EXPECT_TRUE(anyVisible(over, frameFile(book.kind))) << "its compartment pulses";
                    EXPECT_FALSE(anyVisible(over, "Setting_Setting.png")) << "the panel hides during a drag";
                    p.shot("book_shelf_2_held");
                }
            }
            const bool shelved = p.glideWhile(target, stillHeld);
            const double at = p.time();
            p.release();
            EXPECT_TRUE(shelved);
            if (n == 1) {
                p.waitFrames(9);
                p.shot("book_shelf_3_row_closing");
            }
            p.wait(0.4); // the row closes up
            const auto sounds = p.soundsSince(t);
            praised.push_back(std::any_of(sounds.begin(), sounds.end(), isPraiseVoice));
            particles += static_cast<int>(std::count(sounds.begin(), sounds.end(), "particle 1.mp3"));
            if (n == 7) {
                completedAt = at;
                EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "WOW YOU ARRANGE ALL THE BOOKS.mp3"), 1);
            }
        }
        EXPECT_EQ(praised, (std::vector<bool>{true, false, true, false, true, false, false}))
            << "praise after books 1, 3 and 5; the last gets the completion voice";
        // A small burst for every shelved book but the last, whose burst the
        // celebration takes the place of (the overlay keeps one pending burst).
        EXPECT_EQ(particles, 6);
        EXPECT_EQ(filledSlots(p.look()), 11);
        return completedAt;
    }
};

BookShelf strategy;
const bool listed = addStrategy(&strategy);

} // namespace

} // namespace player
