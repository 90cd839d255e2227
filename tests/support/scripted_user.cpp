// The scripted answerer: every notice, question, status line and tone is written down.
#include "support/scripted_user.h"

#include "base/user.h"

namespace {

// Answers the model's questions from a queue and logs them, with no screen involved. The callbacks
// share this one object: a test starts it, fills the answers through the returned reference, runs
// the code and then reads the log, which stays until the next start.
ScriptedUser user;

std::string Lines(const char* line1, const char* line2) {
    std::string text = line1;
    if (line2) text += std::string(" / ") + line2;
    return text;
}

void Notice(const char* line1, const char* line2) {
    user.said.push_back("notice: " + Lines(line1, line2));
}

bool Confirm(int16_t, int16_t, const char* line1, const char* line2) {
    user.said.push_back("confirm: " + Lines(line1, line2));
    // front() on an empty deque is undefined, so a used-up queue answers no here.
    if (user.answers.empty()) return false;
    bool yes = user.answers.front();
    user.answers.pop_front();
    return yes;
}

void Status(const char* text) {
    user.said.push_back(std::string("status: ") + text);
}

void Tone() {
    user.said.push_back("tone");
}

void Nothing() {}
void NoBox(int16_t, const char*) {}
void NoMeter(int16_t, float) {}
void NoCounts(int16_t, const BuildCounts&) {}

// The order must follow the members of UserAnswerer; the last four callbacks leave no record.
const UserAnswerer scripted = {Notice, Confirm, Status, Tone, Nothing, NoBox, NoMeter, NoCounts};

} // namespace

ScriptedUser& StartScriptedUser() {
    user = ScriptedUser{};
    SetUserAnswerer(&scripted);
    return user;
}

void StopScriptedUser() {
    SetUserAnswerer(nullptr);
}
