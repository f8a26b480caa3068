// The building's shape: how many rooms it has and how many tasks each room
// plays. The room tables (RoomFrame::TaskScene[kTasksPerRoom]), the scene
// changes and whatever walks every task (the soak, the map's tests) read it
// here; a room's table with another length does not build.
#pragma once

inline constexpr int kRoomCount = 3;
inline constexpr int kTasksPerRoom = 4;
