// The room speaks one prompt at a time: a voice that the child's own move starts
// (a task's own prompt, the praise, a hint, "good going") while the room's
// opening prompts still speak or wait stops them, and none of them starts later.

#include <functional>
#include <set>
#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/sprite.h"
#include "game/rooms/phase1_garbage.h"
#include "game/rooms/phase3_bed_making.h"
#include "game/rooms/phase3_floor_vacuum.h"
#include "game/rooms/praise_voices.h"
#include "tests/game/room_fixture.h"

namespace {

class OneVoiceTest;

struct EarlyMove {
    const char* what;
    int room, task;
    double at; // seconds after the room opened
    std::set<std::string> openingVoices;
    // The child's move; the voice it starts is the first spoken one after it.
    std::function<void(OneVoiceTest&, RoomFrame*)> move;
};

void PrintTo(const EarlyMove& move, std::ostream* os) { *os << move.what; }

class OneVoiceTest : public wftest::RoomTest, public ::testing::WithParamInterface<EarlyMove> {
public:
    // The one finger of a move, each step one frame.
    void pressAt(wf::Vec2 p) { press(p); }
    void moveFingerTo(wf::Vec2 p) { moveTo(p); }
    void liftFinger() { lift(); }
};

wf::Sprite* bedItem(RoomFrame* room, int i) { return dynamic_cast<BedMakingTask*>(room)->bedItem[i]; }

void pickBedItem(OneVoiceTest& t, RoomFrame* room, int i) { t.pressAt(bedItem(room, i)->getPosition()); }

const std::set<std::string> kBedOpening = {"YOU NEED TO ARRANGE THE CLEAN THE ROOM.mp3",
                                           "PUT ALL THE CLOTHES IN THE BIN .mp3"};

const EarlyMove kEarlyMoves[] = {
    {"bed making: the teddy taken in the first prompt", 3, 4, 2.5, kBedOpening,
     [](OneVoiceTest& t, RoomFrame* r) { pickBedItem(t, r, BedMakingTask::kTeddy); }},
    {"bed making: the pillow taken in the first prompt", 3, 4, 2.5, kBedOpening,
     [](OneVoiceTest& t, RoomFrame* r) { pickBedItem(t, r, BedMakingTask::kPillow); }},
    {"bed making: a cloth in the basket, praised, in the first prompt", 3, 4, 2.5, kBedOpening,
     [](OneVoiceTest& t, RoomFrame* r) {
         pickBedItem(t, r, 3);
         t.moveFingerTo(dynamic_cast<BedMakingTask*>(r)->basketBack->getPosition());
     }},
    {"bed making: a hint for a cloth let go on the bed, in the first prompt", 3, 4, 2.5, kBedOpening,
     [](OneVoiceTest& t, RoomFrame* r) {
         pickBedItem(t, r, 3);
         t.moveFingerTo(dynamic_cast<BedMakingTask*>(r)->pillowOutline->getPosition());
         t.liftFinger();
     }},
    {"floor vacuum: good going at the cleaner's first move, in the prompt",
     3,
     1,
     2.2,
     {"THE FLOOR IS VERY DIRTY IT'S TIME TO CLEAN IT.mp3"},
     [](OneVoiceTest& t, RoomFrame* r) {
         t.pressAt(dynamic_cast<FloorVacuumTask*>(r)->cleaner->getPosition() - wf::Vec2(80, 0)); // its grip
         t.moveFingerTo({570, 780}); // the nozzle above the floor's checkpoints: nothing ticks
     }},
    {"garbage: a piece thrown, praised, in the prompt",
     1,
     2,
     2.2,
     {"THROW THE GARBAGE IN THE DUST BIN.mp3"},
     [](OneVoiceTest& t, RoomFrame* r) {
         auto* task = dynamic_cast<GarbageTask*>(r);
         t.pressAt(task->garbage[1]->getPosition());
         t.moveFingerTo(task->dustBin->getPosition());
     }},
};

// A file the room speaks: the voices' names are in capitals; the entry chime is a sound.
bool spoken(const std::string& file) {
    const std::string name = file.substr(file.find_last_of('/') + 1);
    if (name == "ENTRY SOUND.mp3") return false;
    for (char c : name.substr(0, name.size() - 4))
        if (c >= 'a' && c <= 'z') return false;
    return true;
}

TEST_P(OneVoiceTest, TheChildsMoveHasTheWord) {
    const EarlyMove& c = GetParam();
    RoomFrame* room = openRoom(c.room, c.task);
    ASSERT_NE(room, nullptr);
    advanceTo(c.at);
    const size_t before = audio().entries.size();
    c.move(*this, room);
    advance(8.0); // past every opening prompt

    const auto& entries = audio().entries;
    // The move's voice: the first spoken effect since the move.
    size_t moveVoice = entries.size();
    for (size_t e = before; e < entries.size() && moveVoice == entries.size(); ++e)
        if (entries[e].call == "playEffect" && spoken(entries[e].file)) moveVoice = e;
    ASSERT_LT(moveVoice, entries.size()) << c.what << ": the move speaks";
    ASSERT_EQ(c.openingVoices.count(baseName(entries[moveVoice].file)), 0u) << c.what;

    // Every opening voice that started before it was stopped by then; none starts after it.
    std::set<unsigned> sounding;
    for (size_t e = 0; e < moveVoice; ++e) {
        const auto& entry = entries[e];
        if (entry.call == "playEffect" && c.openingVoices.count(baseName(entry.file))) sounding.insert(entry.id);
        if (entry.call == "stopEffect") sounding.erase(entry.id);
        if (entry.call == "stopAllEffects") sounding.clear();
    }
    EXPECT_TRUE(sounding.empty()) << c.what << ": an opening prompt still speaks under the move's voice";
    for (size_t e = moveVoice; e < entries.size(); ++e)
        EXPECT_FALSE(entries[e].call == "playEffect" && c.openingVoices.count(baseName(entries[e].file)))
            << c.what << ": " << entries[e].file << " at " << entries[e].time;
}

INSTANTIATE_TEST_SUITE_P(Moves, OneVoiceTest, ::testing::ValuesIn(kEarlyMoves));

} // namespace
