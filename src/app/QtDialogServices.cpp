/*
 * Provides the program's dialogs and stored settings through Qt. Requests arrive as std::string
 * and are converted on the way in and out: display text as local 8-bit, paths through
 * PathToQString() and PathFromQString(). Plain messages and questions share ShowBox(), while the
 * larger dialogs live on the stack for one exec() call. Each settings method opens its own
 * QSettings under the same organization and application, so no settings object is kept between
 * calls.
 */
#include "app/QtDialogServices.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSettings>

#include "app/AppIdentity.h"
#include "app/CheckCoefficientsDialog.h"
#include "app/MakeCoefficientsDialog.h"
#include "app/MessageBox.h"
#include "app/PrintResultDialog.h"
#include "app/TextProgram.h"
#include "fileio/Files.h"
#include "operations/MainDialogCommands.h"

namespace zendrik {

namespace {

QString FromLocal(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The display text without the pattern list that it may already show in parentheses.
QString DisplayName(QString display) {
  // Turns "PDF document (*.pdf)" into "PDF document". QtNameFilters() appends the patterns itself,
  // so they would otherwise appear twice.
  static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  display.remove(trailingPatterns);
  return display.trimmed();
}

// "PDF document (*.pdf)" names "pdf"; a filter for every file names none.
QString FilterExtension(const QString& filter) {
  // Takes the first pattern only: "Text (*.txt *.log)" gives "txt". "All files (*)" does not
  // match, and the capture is then empty.
  static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ ;*?()]+)"));
  return pattern.match(filter).captured(1);
}

void PresetInitialName(QFileDialog& dialog, const std::string& initialName) {
  if (initialName.empty())
    return;
  const QFileInfo initial(PathToQString(initialName));
  // When the folder does not exist the dialog keeps its current one, but the file name is still
  // filled in.
  if (QFileInfo(initial.absolutePath()).isDir())
    dialog.setDirectory(initial.absolutePath());
  dialog.selectFile(initial.fileName());
}

int ShowBox(QMessageBox::StandardButtons buttons, const std::string& text,
            const std::string& details,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
  CMessageBox box(ApplicationTitle(), FromLocal(text), buttons);
  box.setDetailedText(FromLocal(details));  // behind "Show Details...", when there are any
  // Without a choice here, the box keeps the default its constructor picked.
  if (defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(defaultButton);
  return box.exec();
}

}  // namespace

QtDialogServices::QtDialogServices() : m_viewer(OpenInTextProgram) {}

// Translates a list of label and pattern pairs separated by bars: "Text files|*.txt;*.log|All
// files|*.*" becomes "Text files (*.txt *.log)" and "All files (*)".
QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = FromLocal(filter).split(QLatin1Char('|'));
  QStringList filters;
  // An empty label ends the list, and a last label without patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      // As a Qt wildcard, "*.*" would leave out names that have no dot.
      if (pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*");
    }
    filters.append(DisplayName(parts[i]) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
  }
  return filters;
}

// Paths use Qt's file name encoding rather than FromLocal(), and PathFromQString() is the reverse;
// keep the two paired so that a path survives the round trip.
QString PathToQString(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQString(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// Returns the chosen path, or nothing when the user cancels. The same dialog object is run again
// after a refused folder, so the filter and suffix chosen so far are kept.
std::optional<std::string> QtDialogServices::ChooseFile(const FileDialogRequest& request) {
  QFileDialog dialog;
  const bool save = request.mode == FileDialogMode::kSave;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The Qt option is a negative one, hence the inverted flag.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  // Qt's dialogs have no read-only check box, so hideReadOnly needs nothing here.
  dialog.setNameFilters(QtNameFilters(request.filter));
  if (!request.defaultExtension.empty()) {
    dialog.setDefaultSuffix(FromLocal(request.defaultExtension));
    // A name typed without an extension gets the one of the filter chosen, where it names one.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString& filter) {
                       // A filter that names no extension leaves the previous suffix in force:
                       // going from "(*.pdf)" to "(*)" still appends "pdf".
                       const QString suffix = FilterExtension(filter);
                       if (!suffix.isEmpty())
                         dialog.setDefaultSuffix(suffix);
                     });
  }
  PresetInitialName(dialog, request.initialName);

  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().first();
    const QString folder = QFileInfo(chosen).absolutePath();
    if (!request.pathMustExist || QFileInfo(folder).isDir())
      return PathFromQString(chosen);
    // Qt's own dialog would accept a name in a folder that does not exist.
    CMessageBox(dialog.windowTitle(), QStringLiteral("The folder %1 does not exist.").arg(folder),
                QMessageBox::Ok, &dialog)
        .exec();
    // Puts the typed file name back for another try; the missing folder itself is not set.
    PresetInitialName(dialog, PathFromQString(chosen));
  }
}

void QtDialogServices::ShowMessage(const std::string& text, const std::string& details) {
  ShowBox(QMessageBox::Ok, text, details);
}

bool QtDialogServices::AskYesNo(const std::string& text, const std::string& details,
                                Answer defaultAnswer) {
  // Escape and the close box answer No, Qt's escape button of a Yes/No box.
  const auto defaultButton = defaultAnswer == Answer::kNo ? QMessageBox::No : QMessageBox::Yes;
  // Any result other than Yes counts as No.
  return ShowBox(QMessageBox::Yes | QMessageBox::No, text, details, defaultButton) ==
         QMessageBox::Yes;
}

std::string QtDialogServices::ReadLastPath() {
  const QSettings settings(QString::fromLatin1(kSettingsOrganization),
                           QString::fromLatin1(kSettingsApplication));
  // A missing key reads as an empty string, so callers see no stored path and an overlong one
  // alike, as empty.
  const std::string path = PathFromQString(settings.value(QLatin1String(kLastPathKey)).toString());
  // The store holds at most 259 characters; anything longer is not a path this tool wrote.
  return LastPathLength(path) > kMaxLastPathLength ? std::string() : path;
}

StoreResult QtDialogServices::StoreLastPath(const std::string& path) {
  QSettings settings(QString::fromLatin1(kSettingsOrganization),
                     QString::fromLatin1(kSettingsApplication));
  // Checked before writing, to tell a store that cannot be written at all from a value that failed
  // to be saved.
  if (!settings.isWritable())
    return StoreResult::kStoreUnavailable;
  settings.setValue(QLatin1String(kLastPathKey), PathToQString(path));
  // setValue() alone may only reach memory; sync() writes it out, so the status read next covers
  // the actual write.
  settings.sync();
  return settings.status() == QSettings::NoError ? StoreResult::kStored
                                                 : StoreResult::kValueNotStored;
}

FitSettings QtDialogServices::ReadFitSettings() {
  QSettings settings(QString::fromLatin1(kSettingsOrganization),
                     QString::fromLatin1(kSettingsApplication));
  settings.beginGroup(QLatin1String(kFitGroup));
  FitSettings read;
  // The table pairs each stored name with a pointer to a member of FitSettings. Reading and
  // storing both walk it, so they agree on names and fields; a missing key gives an empty string.
  for (const FitSettingField& field : kFitSettingFields)
    read.*field.field = settings.value(QLatin1String(field.name)).toString().toStdString();
  return read;
}

StoreResult QtDialogServices::StoreFitSettings(const FitSettings& stored) {
  QSettings settings(QString::fromLatin1(kSettingsOrganization),
                     QString::fromLatin1(kSettingsApplication));
  if (!settings.isWritable())
    return StoreResult::kStoreUnavailable;
  settings.beginGroup(QLatin1String(kFitGroup));
  // Written inside the same group that ReadFitSettings() opens; a different group would make the
  // values unfindable there.
  for (const FitSettingField& field : kFitSettingFields)
    settings.setValue(QLatin1String(field.name), QString::fromStdString(stored.*field.field));
  settings.endGroup();
  settings.sync();
  return settings.status() == QSettings::NoError ? StoreResult::kStored
                                                 : StoreResult::kValueNotStored;
}

bool QtDialogServices::PathExists(const std::string& path) {
  return fileio::PathExists(path);
}

ViewResult QtDialogServices::OpenInViewer(const std::string& path) {
  // The program may start in another folder, so it gets the path from the root.
  return m_viewer(PathFromQString(QFileInfo(PathToQString(path)).absoluteFilePath()));
}

PrintResultChoice QtDialogServices::ShowPrintResult(const std::string& sourcePath,
                                                    const std::string& listingPath) {
  CPrintResultDialog dialog(PathToQString(sourcePath), PathToQString(listingPath));
  dialog.exec();
  // The answer comes from choice(), since exec() returns 0 for both buttons.
  return dialog.choice();
}

void QtDialogServices::ShowCoefficientCheck(const CoefficientCheck& check) {
  // The dialog receives these services by dereferencing this, so they must outlive it; exec()
  // returns only once it is closed.
  CCheckCoefficientsDialog dialog(check, *this);
  dialog.exec();
}

void QtDialogServices::ShowMakeCoefficients(CoefficientMaker& maker) {
  // The dialog works on the caller's maker by reference, so changes made in it remain there after
  // closing.
  CMakeCoefficientsDialog dialog(maker);
  dialog.exec();
}

}  // namespace zendrik
