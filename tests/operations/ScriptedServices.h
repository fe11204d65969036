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
#include "operations/CoefficientMaker.h"
#include "operations/DialogServices.h"

namespace zendrik {

// For the messages of failed expectations.
inline void PrintTo(const FitSettings& s, std::ostream* out) {
  *out << "{" << s.standard << " | " << s.ranges << " | " << s.pairType << " | " << s.degree
       << " | " << s.tolerance << " | " << s.forwardTolerance << "}";
}

}  // namespace zendrik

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
    Step step{Kind::kFileDialog, std::move(initialName)};
    step.path = std::move(answer);
    script_.push_back(std::move(step));
    return *this;
  }
  // A message box with this text; its details must contain each of `detailsContain` (a message
  // announced without them may carry any details).
  ScriptedServices& Message(std::string text, std::vector<std::string> detailsContain = {}) {
    Step step{Kind::kMessage, std::move(text)};
    step.detailsContain = std::move(detailsContain);
    script_.push_back(std::move(step));
    return *this;
  }
  // The Check Coefficients window, for the pairs of `origin`.
  ScriptedServices& CoefficientCheckShown(std::string origin) {
    script_.push_back(Step{Kind::kCheck, std::move(origin)});
    return *this;
  }
  // The Make Coefficients window, in which `act` does what the user does.
  ScriptedServices& MakeCoefficientsShown(std::function<void(CoefficientMaker&)> act) {
    Step step{Kind::kMake, "window"};
    step.act = std::move(act);
    script_.push_back(std::move(step));
    return *this;
  }
  // A Yes/No box with this text, these details and this default button, answered Yes or No.
  ScriptedServices& Question(std::string text, bool yes, std::string details = {},
                             Answer defaultAnswer = Answer::kYes) {
    Step step{Kind::kQuestion, std::move(text)};
    step.yes = yes;
    step.details = std::move(details);
    step.defaultAnswer = defaultAnswer;
    script_.push_back(std::move(step));
    return *this;
  }
  // `text` is the source path and the listing path, joined by " -> ".
  ScriptedServices& PrintResult(std::string text, PrintResultChoice choice) {
    Step step{Kind::kPrintResult, std::move(text)};
    step.choice = choice;
    script_.push_back(std::move(step));
    return *this;
  }

  // Everything shown, in order, one line each: "file dialog: <initial name>", "message: <text>",
  // "question: <text>", "print result: <source> -> <listing>", "open: <path>", "check: <origin>",
  // "make coefficients: window".
  const std::vector<std::string>& transcript() const { return transcript_; }
  // The details of every message box, in order ("" for none).
  const std::vector<std::string>& details() const { return details_; }
  // The last Check Coefficients window shown.
  const std::optional<CoefficientCheck>& check() const { return check_; }
  // The requests of every file dialog shown.
  const std::vector<FileDialogRequest>& fileDialogs() const { return fileDialogs_; }

  // The remembered path: nothing until stored; and what the store answers.
  std::optional<std::string> lastPath;
  StoreResult storeAnswer = StoreResult::kStored;
  int storeCalls = 0;

  // What every request to show a file in the program for text files comes to.
  ViewResult viewAnswer;

  // The remembered inputs of Make Coefficients: none until stored.
  FitSettings fitSettings;
  int fitStoreCalls = 0;

  // Runs before each existence test, with the path tested; lets a test make a file appear.
  std::function<void(const std::string&)> beforeExistenceTest;

  std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
    fileDialogs_.push_back(request);
    const Step step = Next(Kind::kFileDialog, request.initialName);
    return step.kind == Kind::kFileDialog ? step.path : std::nullopt;
  }
  void ShowMessage(const std::string& text, const std::string& details) override {
    details_.push_back(details);
    const Step step = Next(Kind::kMessage, text);
    for (const std::string& part : step.detailsContain) {
      EXPECT_NE(details.find(part), std::string::npos)
          << "the details of \"" << text << "\" lack \"" << part << "\"; they are:\n"
          << details;
    }
  }
  bool AskYesNo(const std::string& text, const std::string& details,
                Answer defaultAnswer) override {
    const Step step = Next(Kind::kQuestion, text);
    if (step.kind != Kind::kQuestion)
      return false;
    EXPECT_EQ(details, step.details) << "the details of \"" << text << "\"";
    EXPECT_EQ(defaultAnswer, step.defaultAnswer) << "the default answer of \"" << text << "\"";
    return step.yes;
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
  void ShowCoefficientCheck(const CoefficientCheck& check) override {
    check_ = check;
    Next(Kind::kCheck, check.origin);
  }
  FitSettings ReadFitSettings() override { return fitSettings; }
  StoreResult StoreFitSettings(const FitSettings& settings) override {
    ++fitStoreCalls;
    fitSettings = settings;
    return StoreResult::kStored;
  }
  void ShowMakeCoefficients(CoefficientMaker& maker) override {
    const Step step = Next(Kind::kMake, "window");
    if (step.act)
      step.act(maker);
  }

 private:
  enum class Kind { kFileDialog, kMessage, kQuestion, kPrintResult, kCheck, kMake, kNone };
  struct Step {
    Step(Kind k = Kind::kNone, std::string t = {}) : kind(k), text(std::move(t)) {}
    Kind kind = Kind::kNone;
    std::string text;
    std::optional<std::string> path;
    bool yes = false;
    std::string details;
    Answer defaultAnswer = Answer::kYes;
    PrintResultChoice choice = PrintResultChoice::kDone;
    std::vector<std::string> detailsContain;
    std::function<void(CoefficientMaker&)> act;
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
      case Kind::kCheck:
        return "check: " + text;
      case Kind::kMake:
        return "make coefficients: " + text;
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
  std::vector<std::string> details_;
  std::optional<CoefficientCheck> check_;
};

}  // namespace zendrik::testing
