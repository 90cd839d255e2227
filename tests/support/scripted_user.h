// A scripted answerer of the model's questions for tests: records what was asked, answers from a
// queue.
#pragma once
#include <deque>
#include <string>
#include <vector>

struct ScriptedUser {
    std::vector<std::string> said; // "notice: line1 / line2", "confirm: ...", "status: ...", "tone"
    std::deque<bool> answers;      // for the questions, in order; no: when used up
};

// Installs a fresh scripted answerer until StopScriptedUser (or the next start).
ScriptedUser& StartScriptedUser();
void StopScriptedUser();
