#pragma once

// A stand-in for the desktop: every prompt must have been announced, in order, with its answer.
// It records what was shown, fails the test on a prompt nobody expected or a wrong text, and on
// destruction fails it for every answer left unused.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fileio/Files.h"
#include "operations/DialogServices.h"

namespace zendrik::testing {

class ScriptedServices : public DialogServices {
 public:
  ~ScriptedServices() override {
    for (const Step& step : script_)
      ADD_FAILURE() << "unused answer: " << Describe(step);
  }

  // The next prompt is a file dialog that starts from `initialName`; the answer is the chosen
  // path, or nothing for cancel.
  ScriptedServices& FileDialog(std::string initialName, std::optional<std::string> answer) {
    script_.push_back({Kind::kFileDialog, std::move(initialName), std::move(answer)});
    return *this;
  }
  ScriptedServices& Message(std::string text) {
    script_.push_back({Kind::kMessage, std::move(text), std::nullopt});
    return *this;
  }
  ScriptedServices& Question(std::string text, bool yes) {
    script_.push_back({Kind::kQuestion, std::move(text), std::nullopt, yes});
    return *this;
  }
  // `text` is the source path and the listing path, joined by " -> ".
  ScriptedServices& PrintResult(std::string text, PrintResultChoice choice) {
    script_.push_back({Kind::kPrintResult, std::move(text), std::nullopt, false, choice});
    return *this;
  }

  // Everything shown, in order, one line each: "file dialog: <initial name>", "message: <text>",
  // "question: <text>", "print result: <source> -> <listing>", "open: <path>".
  const std::vector<std::string>& transcript() const { return transcript_; }
  // The requests of every file dialog shown.
  const std::vector<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }

  // The remembered path: nothing until stored; and what the store answers.
  std::optional<std::string> lastPath;
  StoreResult storeAnswer = StoreResult::kStored;
  int storeCalls = 0;

  // What every request to show a file in the program for text files comes to.
  ViewResult viewAnswer;

  // Runs before each existence test, with the path tested; lets a test make a file appear.
  std::function<void(const std::string&)> beforeExistenceTest;

  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
    fileDialogs_.push_back(request);
    const Step step = Next(Kind::kFileDialog, request.initialName);
    return step.kind == Kind::kFileDialog ? step.path : std::nullopt;
  }
  void ShowMessage(const std::string& text) override { Next(Kind::kMessage, text); }
  bool AskYesNo(const std::string& text) override {
    const Step step = Next(Kind::kQuestion, text);
    return step.kind == Kind::kQuestion && step.yes;
  }
  std::string ReadLastPath() override { return lastPath.value_or(""); }
  StoreResult StoreLastPath(const std::string& path) override {
    ++storeCalls;
    if (storeAnswer == StoreResult::kStored)
      lastPath = path;
    return storeAnswer;
  }
  bool PathExists(const std::string& path) override {
    if (beforeExistenceTest)
      beforeExistenceTest(path);
    return fileio::PathExists(path);
  }
  ViewResult OpenInViewer(const std::string& path) override {
    transcript_.push_back("open: " + path);
    return viewAnswer;
  }
  PrintResultChoice ShowPrintResult(const std::string& sourcePath,
                                    const std::string& listingPath) override {
    const Step step = Next(Kind::kPrintResult, sourcePath + " -> " + listingPath);
    return step.kind == Kind::kPrintResult ? step.choice : PrintResultChoice::kDone;
  }

 private:
  enum class Kind { kFileDialog, kMessage, kQuestion, kPrintResult, kNone };
  struct Step {
    Kind kind = Kind::kNone;
    std::string text;
    std::optional<std::string> path;
    bool yes = false;
    PrintResultChoice choice = PrintResultChoice::kDone;
  };

  static std::string Describe(Kind kind, const std::string& text) {
    switch (kind) {
      case Kind::kFileDialog:
        return "file dialog: " + text;
      case Kind::kMessage:
        return "message: " + text;
      case Kind::kQuestion:
        return "question: " + text;
      case Kind::kPrintResult:
        return "print result: " + text;
      case Kind::kNone:
        break;
    }
    return "nothing";
  }
  static std::string Describe(const Step& step) { return Describe(step.kind, step.text); }

  // Takes the next step of the script; a prompt that does not match it fails the test and gets
  // the answer that ends the command soonest (cancel, No, Done).
  Step Next(Kind kind, const std::string& text) {
    const std::string shown = Describe(kind, text);
    transcript_.push_back(shown);
    if (script_.empty()) {
      ADD_FAILURE() << "unexpected " << shown;
      return {};
    }
    Step step = script_.front();
    script_.pop_front();
    if (step.kind != kind || step.text != text) {
      ADD_FAILURE() << "expected " << Describe(step) << "\n     got " << shown;
      return {};
    }
    return step;
  }

  std::deque<Step> script_;
  std::vector<std::string> transcript_;
  std::vector<FileDialogRequest> fileDialogs_;
};

}  // namespace zendrik::testing
