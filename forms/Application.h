// SPDX-License-Identifier: MIT
// TApplication: creates the screens, runs the event loop, ends the program, shows the error box.
#pragma once

#include "forms/AnsiString.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PressGuard;
class TForm;
struct TScaling;

// Task-bar name of a program file: no directory or extension, first character kept, rest lower.
AnsiString TaskBarName(const std::string &programPath);
// The error box's text: a full stop appended unless the last character sorts at or before ".".
AnsiString ErrorBoxText(const AnsiString &message);

class TApplication {
public:
    TApplication(int &argc, char **argv);
    ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    // Creates a screen, hidden; the first one created is the main screen.
    template <class T, class... Args> void CreateForm(T *&reference, Args &&...args) {
        auto form = std::make_unique<T>(std::forward<Args>(args)...);
        reference = form.get();
        AddForm(std::move(form));
    }
    // Shows the main screen and runs the event loop until the program ends.
    int Run();
    void ShowMainForm();
    // Ends the program once the events already queued are handled; no on-close runs.
    void Terminate();
    bool Terminated() const { return terminated_; }

    const AnsiString &Title() const { return title_; }
    TForm *MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    const TScaling &Scaling() const;
    // The scaling the screens are laid out at, decided when the first screen is made: the
    // display's, or the largest under it at which every screen created by then fits the
    // display's work area with its frame. All screens share it, so that texts keep one size
    // from screen to screen.
    const TScaling &ScreensScaling();

    // Runs one event handler; an exception escaping it goes to the error box.
    void Guard(const std::function<void()> &handler);
    void ShowException(const std::exception &error);
    // An information box with the program's title, shown as the error box is.
    void ShowInformation(const AnsiString &message);

    // Inside the layer only: the guard against unmeant presses, watching all of the
    // application's input from its start.
    PressGuard &InputGuard() const;

private:
    void UseScreenFont(int density);
    void EndOnRequestsFromOutside();
    void AddForm(std::unique_ptr<TForm> form);
    void EndFromOutside();

    struct Toolkit;
    std::unique_ptr<Toolkit> toolkit_;
    AnsiString title_;
    int density_ = 120;
    bool screensFitted_ = false;
    std::vector<std::unique_ptr<TForm>> forms_;
    bool terminated_ = false;
};

extern TApplication *Application;
