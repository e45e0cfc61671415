// Test support: a seeded random walk of user events, its log, and the check after each event.
#pragma once

#include <QDebug>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class TForm;

// A value on which the program and the model disagree, as a line of a walk's report.
template <class T> QString differs(const char *what, const T &program, const T &model) {
    QString text;
    QDebug(&text) << what << "is" << program << "in the program," << model << "in the model";
    return text;
}

// Where the screens part from the model's: the expected screen (named for the report) must be
// the one visible, with the keyboard, and the program still running. Empty when they agree.
QString screenMismatch(TForm *visible, TForm *expected, const char *name);

// The seed comes from WALK_SEED and the number of events from WALK_EVENTS, when they are set.
class Walk {
public:
    explicit Walk(long defaultEvents = 10000);

    std::uint64_t Seed() const { return seed_; }
    long Events() const { return events_; }
    long Done() const { return done_; }

    // A number from 0 to count - 1.
    int Pick(int count);
    // An index into weights, each chosen in proportion to its weight.
    int PickWeighted(const std::vector<int> &weights);

    // Records the event about to be driven.
    void Note(const QString &event);

    // Lets the toolkit handle what is queued until mismatch() returns an empty text, or gives
    // up after a while; then the report holds the seed, the count and the last events.
    bool Agree(const std::function<QString()> &mismatch, QString *failure);
    QString Report(const QString &what) const;

private:
    std::uint64_t Next();

    std::uint64_t seed_;
    std::uint64_t state_;
    long events_;
    long done_ = 0;
    std::deque<QString> last_;
};
