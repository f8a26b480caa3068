// The `state` script command: the game's globals as one JSON line, so that
// tests and QA can read where play stands (room, task, completion flags,
// switches, language, view squeeze) without looking inside the process.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The globals by their own names, in declaration order, then "settings": the
// stored keys ("IsLocalAppLanguage", "MyMultiLanguageID", "FirstTimeRun", "isAdColonyAdAvailable").
nlohmann::ordered_json gameStateJson();
// Registers `state FILE` ("-" = standard output) with the engine's script commands.
void registerGameStateCommand();
