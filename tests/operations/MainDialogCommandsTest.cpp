// The field rules of the main dialog without a screen: start-up, Browse and the focus-loss
// refresh. (The dialog's own tests drive the same rules through real widgets.)

#include <gtest/gtest.h>

#include "operations/MainDialogCommands.h"
#include "operations/ScriptedServices.h"

namespace zendrik {
namespace {

using testing::ScriptedServices;

TEST(MainDialogCommands, StartUpTakesTheRememberedPathForSourceAndTarget) {
  ScriptedServices services;
  services.lastPath = "/data/a.kvr";
  MainDialogCommands commands(services);
  // Called without start-up paths, so the remembered one fills source and target alike, while the
  // coefficients and the source extension stay empty.
  commands.LoadLastPath();
  EXPECT_EQ(commands.m_sourcePath, "/data/a.kvr");
  EXPECT_EQ(commands.m_targetPath, "/data/a.kvr");
  EXPECT_EQ(commands.m_coefficientsPath, "");
  EXPECT_EQ(commands.m_sourceExtension, "");
}

TEST(MainDialogCommands, BrowseSourceMovesTheTargetAlongAndBrowseCoefficientsDoesNot) {
  ScriptedServices services;
  // Each scripted dialog pairs the path it should open at with the user's answer: the source
  // Browse starts from /data/a.kvr, the coefficients Browse from the still empty field.
  services.FileDialog("/data/a.kvr", "/data/b.kvr").FileDialog("", "/data/c.txt");
  MainDialogCommands commands(services);
  commands.m_sourcePath = "/data/a.kvr";
  commands.m_targetPath = "/data/new.kvr";

  EXPECT_TRUE(commands.BrowseSource());
  EXPECT_EQ(commands.m_targetPath, "/data/b.kvr");
  // BrowseSource has just made source and target equal, so a reset of the target by
  // BrowseCoefficients would go unseen; a different name shows it.
  commands.m_targetPath = "/data/new.kvr";
  EXPECT_TRUE(commands.BrowseCoefficients());

  EXPECT_EQ(commands.m_sourcePath, "/data/b.kvr");
  EXPECT_EQ(commands.m_coefficientsPath, "/data/c.txt");
  EXPECT_EQ(commands.m_targetPath, "/data/new.kvr");
}

TEST(MainDialogCommands, RefreshTakesBothTextsAndResetsTheTarget) {
  ScriptedServices services;
  MainDialogCommands commands(services);
  // Differs from the typed source, so the target check below passes only if the refresh overwrites
  // it.
  commands.m_targetPath = "/data/new.kvr";
  commands.RefreshFromEdits("/typed/a.kvr", "/typed/pairs.txt");
  EXPECT_EQ(commands.m_sourcePath, "/typed/a.kvr");
  EXPECT_EQ(commands.m_coefficientsPath, "/typed/pairs.txt");
  EXPECT_EQ(commands.m_targetPath, "/typed/a.kvr");
}

}  // namespace
}  // namespace zendrik
