#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "coeftext/CoefficientReader.h"
#include "operations/DialogServices.h"
#include "operations/DroppedPairs.h"
#include "operations/FilesFromShell.h"

namespace zendrik {

// The longest remembered path, in characters; the older store held 260 with the terminating NUL.
inline constexpr std::size_t kMaxLastPathLength = 259;

// A path's length as the store counts it: in UTF-16 units, as the Windows registry does, when
// it is UTF-8; in bytes otherwise. "C:\Öfen\ä.kvr" is 12 long, not 14.
std::size_t LastPathLength(const std::string& path);

// The three paths of the main dialog and everything its commands do with them, free of any
// toolkit: which field changes when, which dialog is asked what, which message follows which
// result. The dialog shows the fields in its edits and calls these members from its handlers.
class MainDialogCommands {
 public:
  explicit MainDialogCommands(DialogServices& services) : m_services(services) {}
  virtual ~MainDialogCommands() = default;
  MainDialogCommands(const MainDialogCommands&) = delete;
  MainDialogCommands& operator=(const MainDialogCommands&) = delete;

  // Start-up: the remembered path becomes the source and the proposed target, unless the
  // command line names a source, which takes its place for this start (the stored value stays
  // as it is); a named coefficients file fills its field.
  void LoadLastPath(const StartupPaths& named = {});
  // The two Browse buttons; true when a file was chosen and the fields changed.
  bool BrowseSource();
  bool BrowseCoefficients();
  // Either edit lost the focus: both paths take the edits' texts and the target follows the
  // source, also when Convert had chosen another name.
  void RefreshFromEdits(const std::string& sourceText, const std::string& coefficientsText);
  // A file dropped on the window fills the field that FieldForFile names; a new source is also
  // the proposed target, as after Browse. Returns the field that changed.
  PathField DropFile(const std::string& path);

  // Convert: remember the source path, ask for a new name, convert.
  void OnOK();
  void SaveLastPath();
  void ChooseTargetFile();
  void ConvertToTarget();

  // Print Coefficients: write the source's polynomial pairs as a listing and offer to view it.
  void OnPrintCoefficients();

  // Check Coefficients: the curve checks of the pairs that Convert would store from the
  // coefficients file (or of the source's own pairs when no coefficients file is named), shown
  // with their picture. Nothing is written.
  void OnCheckCoefficients();

  // Make Coefficients: the window that fits pairs to a calibration's points and saves them as a
  // coefficients file, which then fills the coefficients field. The pair types it offers are
  // those of the source's probes that need polynomial pairs.
  void OnMakeCoefficients();

  std::string m_sourceExtension;  // last three characters of the source path, set by Convert
  std::string m_sourcePath;
  std::string m_targetPath;  // proposed name of Convert's new file; then the name chosen
  std::string m_coefficientsPath;

 protected:
  DialogServices& services() { return m_services; }

 private:
  // Loads the source into `configuration`; when it cannot, shows Convert's message with its
  // details and returns false.
  bool LoadSource(Configuration& configuration);
  // True when Convert may write: the coefficients were read as written and keep every probe's
  // pairs, or the user answered Yes to each question that lists what is not so.
  bool MayWrite(const std::vector<Slip>& slips, const std::vector<DroppedPair>& dropped,
                bool replaceAgreed);
  // One such question, No the default; after a Yes, a file that appeared at the target meanwhile
  // is replaced only when the user agrees (once, remembered in `replaceAgreed`).
  bool WriteDespite(const char* question, const std::string& details, bool& replaceAgreed);

  DialogServices& m_services;
};

}  // namespace zendrik
