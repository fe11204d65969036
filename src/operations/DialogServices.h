#pragma once

// What the commands of the main dialog need from the desktop: file dialogs, message boxes, the
// remembered path and inputs, the existence test, the desktop's viewer and the windows of the
// commands. The Qt implementation lives in
// the app layer; tests script their own.

#include <optional>
#include <string>

#include "operations/CoefficientCheck.h"
#include "operations/FitSettings.h"

namespace zendrik {

class CoefficientMaker;

enum class FileDialogMode { kOpen, kSave };

struct FileDialogRequest {
  FileDialogMode mode = FileDialogMode::kOpen;
  // Pairs of display text and pattern list, each followed by a bar:
  // "Vantrel Config Files (*.kvr)|*.kvr|".
  std::string filter;
  std::string initialName;
  // Appended with a dot to a name typed without an extension; empty for none.
  std::string defaultExtension;
  bool fileMustExist = false;
  bool pathMustExist = false;    // only names in an existing folder are accepted
  bool overwritePrompt = false;  // the dialog asks before accepting a name that exists
  bool hideReadOnly = false;     // no read-only check box
};

enum class StoreResult {
  kStored,
  kStoreUnavailable,  // the settings could not be opened or created
  kValueNotStored,    // the settings were there but refused the value
};

enum class PrintResultChoice { kView, kDone };

// The button of a question that Enter presses.
enum class Answer { kYes, kNo };

// What became of a request to show a file in the desktop's program for text files.
enum class ViewOutcome {
  kOpened,         // the program was started
  kNoTextProgram,  // the desktop names no program for text files
  kNotStarted,     // there is one, but it could not be started
};

struct ViewResult {
  ViewOutcome outcome = ViewOutcome::kOpened;
  std::string reason;  // the system's words for kNotStarted
};

class DialogServices {
 public:
  virtual ~DialogServices() = default;

  // The full path chosen, or nothing when the dialog was cancelled or closed.
  virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;

  // A modal box with the text and an OK button; `details`, when not empty, is what the program
  // knows beyond the text (the line, the code's meaning, the system's reason), shown on request.
  virtual void ShowMessage(const std::string& text, const std::string& details) = 0;
  void ShowMessage(const std::string& text) { ShowMessage(text, std::string()); }

  // A modal box with the text and Yes and No buttons, `details` shown on request as for
  // ShowMessage; Enter answers `defaultAnswer` and closing the box answers No. True only for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& details,
                        Answer defaultAnswer) = 0;
  bool AskYesNo(const std::string& text) { return AskYesNo(text, std::string(), Answer::kYes); }

  // The remembered source path; "" when none is stored or the stored one is too long.
  virtual std::string ReadLastPath() = 0;
  virtual StoreResult StoreLastPath(const std::string& path) = 0;

  // The last inputs of Make Coefficients, each "" where none is stored.
  virtual FitSettings ReadFitSettings() = 0;
  virtual StoreResult StoreFitSettings(const FitSettings& settings) = 0;

  virtual bool PathExists(const std::string& path) = 0;

  // Starts the desktop's program for plain text on the file, without waiting, whatever the
  // file's name or content; the path is its one argument, never a command line.
  virtual ViewResult OpenInViewer(const std::string& absolutePath) = 0;

  // The "Print successful!" dialog, modal, with both paths shown read-only.
  virtual PrintResultChoice ShowPrintResult(const std::string& sourcePath,
                                            const std::string& listingPath) = 0;

  // The outcome of Check Coefficients: a row per pair and the picture of the curves, modal.
  virtual void ShowCoefficientCheck(const CoefficientCheck& check) = 0;

  // The Make Coefficients window over `maker`, modal, until Escape, the close box or a Save that
  // wrote the file closes it.
  virtual void ShowMakeCoefficients(CoefficientMaker& maker) = 0;
};

}  // namespace zendrik
