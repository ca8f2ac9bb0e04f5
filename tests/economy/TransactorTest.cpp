/*
 * Exercises the static wallet functions that add and take gems, notes and energy. A successful
 * change goes through a fixed path: the profile is written, listeners are called, and for gems and
 * notes a popup confirms it. A refused or unwritable change shows a popup instead and reaches no
 * listener. The tests follow that path through the stored profile, the listener's record, the
 * popup's text and colour and the exchange panel, with and without a profile.
 */
#include "economy/Transactor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "economy/support/WalletFixture.h"
#include "platform/core/DataPath.h"
#include "storage/BinaryDate.h"

namespace beatclimb {
namespace {

namespace fs = std::filesystem;


class TransactorTest : public testing_support::WalletFixture {
 protected:
  // Looks for the file itself, since the balance getters return defaults when it is missing and so
  // can't tell the two situations apart.
  static bool hasProfile() { return fs::exists(FileHandler::profilePath()); }
};

TEST_F(TransactorTest, WithoutAProfileTheBalancesReadAsTheDefaults) {
  EXPECT_EQ(Transactor::GetBalanceOfGems(), 0);
  EXPECT_EQ(Transactor::GetBalanceOfNotes(), 0);
  // The defaults differ: gems and notes start at 0, energy at a full meter of 20.
  EXPECT_EQ(Transactor::GetLastEnergyBalance(), 20);
  profileWith(7, 8, 9);
  EXPECT_EQ(Transactor::GetBalanceOfGems(), 7);
  EXPECT_EQ(Transactor::GetBalanceOfNotes(), 8);
  EXPECT_EQ(Transactor::GetLastEnergyBalance(), 9);
}

TEST_F(TransactorTest, SpendingTakesOnlyWhatThereIsAndOffersTheExchangeOnAShortage) {
  // The calls are stored as functions so that they run inside the loop, after the case's profile
  // is in place. Amounts sit on the boundary: 50 of 50 pays and leaves 0, 51 of 50 is refused.
  // Without a profile even a price of 0 is refused.
  struct Case {
    const char* name;
    bool withProfile;
    std::function<bool()> spend;
    bool paid;
    Balances after;
    const char* popupText;
    platform::Color popupColor;
  } cases[] = {
      {"50 gems of 50", true, [] { return Transactor::SubstractFromGems(50); }, true, {0, 40},
       "Successful transaction!", Transactor::kSuccessColor},
      {"51 gems of 50", true, [] { return Transactor::SubstractFromGems(51); }, false, {50, 40},
       "Insufficient gems!", Transactor::kShortageColor},
      {"30 notes of 40", true, [] { return Transactor::SubstractFromNotes(30); }, true, {50, 10},
       "Successful transaction!", Transactor::kSuccessColor},
      {"41 notes of 40", true, [] { return Transactor::SubstractFromNotes(41); }, false, {50, 40},
       "Insufficient notes!", Transactor::kShortageColor},
      {"1 note without a profile", false, [] { return Transactor::SubstractFromNotes(1); }, false, {0, 0},
       "Insufficient notes!", Transactor::kShortageColor},
      {"0 gems without a profile", false, [] { return Transactor::SubstractFromGems(0); }, false, {0, 0},
       "Insufficient gems!", Transactor::kShortageColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(FileHandler::profilePath());
    if (c.withProfile) profileWith(50, 40);
    // The record and the panel carry over from the case before; a shortage leaves the panel open,
    // which would spoil the check on the next payment.
    heard.clear();
    menu->CloseMenu();

    EXPECT_EQ(c.spend(), c.paid);
    EXPECT_EQ((Balances{Transactor::GetBalanceOfGems(), Transactor::GetBalanceOfNotes()}), c.after);
    EXPECT_EQ(shownText(), c.popupText);
    EXPECT_EQ(shownColor(), c.popupColor);
    EXPECT_EQ(panelOpen(), !c.paid) << "a shortage opens the exchange";
    // A payment is announced once, with the new balances already stored; a refusal is not
    // announced at all.
    EXPECT_EQ(heard, c.paid ? std::vector<Balances>{c.after} : std::vector<Balances>{});
    EXPECT_EQ(hasProfile(), c.withProfile) << "a failed payment writes nothing";
  }
}

TEST_F(TransactorTest, AddingWritesThenNotifiesThenConfirms) {
  // Unlike spending, adding works without a profile and creates one, so 25 gems give {25, 0}.
  // Adding 0 is a full change too, with its write, its announcement and its popup.
  struct Case {
    const char* name;
    bool withProfile;
    std::function<bool()> add;
    Balances after;
    const char* popupText;
  } cases[] = {
      {"25 gems without a profile", false, [] { return Transactor::AddToGems(25); }, {25, 0}, "Got +25 gems!"},
      {"0 gems still counts", true, [] { return Transactor::AddToGems(0); }, {50, 40}, "Got +0 gems!"},
      {"5 notes", true, [] { return Transactor::AddToNotes(5); }, {50, 45}, "Got +5 notes!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(FileHandler::profilePath());
    if (c.withProfile) profileWith(50, 40);
    heard.clear();
    EXPECT_TRUE(c.add());
    EXPECT_EQ(heard, std::vector<Balances>{c.after}) << "listeners see the new balance";
    EXPECT_EQ(shownText(), c.popupText);
    EXPECT_EQ(shownColor(), Transactor::kSuccessColor);
    EXPECT_FALSE(panelOpen());
  }
}

TEST_F(TransactorTest, EnergyIsSpentFromTheStoredBalanceOrAFullMeter) {
  // Energy isn't capped when added: 18 + 5 = 23, above the meter's 20. Without a profile the meter
  // counts as full, so adding 5 stores 20 and not 25, and spending 4 stores 20 - 4 = 16. Spending
  // 21 exceeds 20, so it is refused and no profile is created.
  struct Case {
    const char* name;
    std::optional<int> stored;  // the profile's energy; none: no profile
    std::function<bool()> change;
    bool done;
    std::optional<int> after;
    bool popup;  // "Not enough energy!"
  } cases[] = {
      {"add 5 to 18, past the maximum", 18, [] { return Transactor::AddToEnergy(5); }, true, 23, false},
      {"add without a profile: a full meter", std::nullopt, [] { return Transactor::AddToEnergy(5); }, true, 20,
       false},
      {"spend 4 of 3", 3, [] { return Transactor::SubstractFromEnergy(4); }, false, 3, true},
      {"spend 4 of 10", 10, [] { return Transactor::SubstractFromEnergy(4); }, true, 6, false},
      {"spend 4 without a profile", std::nullopt, [] { return Transactor::SubstractFromEnergy(4); }, true, 16,
       false},
      {"spend 21 without a profile", std::nullopt, [] { return Transactor::SubstractFromEnergy(21); }, false,
       std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(FileHandler::profilePath());
    if (c.stored) profileWith(0, 0, *c.stored);
    heard.clear();
    // Successful energy changes show no popup, so the text has to be emptied here or the previous
    // case's shortage would still be read.
    messenger->text->setText("");
    EXPECT_EQ(c.change(), c.done);
    const auto d = FileHandler::LoadUserData();
    // Stops the test on a mismatch, so that reading the optional below is valid whenever a profile
    // was loaded.
    ASSERT_EQ(d != nullptr, c.after.has_value());
    if (d) {
      EXPECT_EQ(d->energy, *c.after);
    }
    EXPECT_EQ(shownText(), c.popup ? "Not enough energy!" : "");
    if (c.popup) {
      EXPECT_EQ(shownColor(), Transactor::kEnergyShortageColor);
    }
    EXPECT_EQ(heard.size(), c.done ? 1u : 0u);
    EXPECT_FALSE(panelOpen()) << "the exchange is for gems and notes";
  }
}

TEST_F(TransactorTest, SpendingEnergyRestartsTheClockAndCarriesTheElapsedTimeOver) {
  UserData d(0, 0);
  d.energy = 10;
  // The last energy time is set 90 seconds back, in ticks.
  d.lastEnergyTime = BinaryDate::fromLocal(nowLocal() - 90 * platform::kTicksPerSecond);
  ASSERT_TRUE(FileHandler::saveUserData(d));
  ASSERT_TRUE(Transactor::SubstractFromEnergy(4));
  const auto after = FileHandler::LoadUserData();
  EXPECT_EQ(after->energy, 6);
  // The 90 seconds add no energy, as 10 - 4 = 6 shows. They are kept as a residue, because the
  // clock restarts at the present and the waiting time would otherwise be lost.
  EXPECT_EQ(after->residualEnergyTime, 90);
  // The comparison is exact, so it depends on nowLocal() giving the same value here as during the
  // spend.
  EXPECT_EQ(after->lastEnergyTime, BinaryDate::fromLocal(nowLocal()));
}

TEST_F(TransactorTest, WithoutAMessengerOrAnExchangeMenuNothingIsShownAndNothingBreaks) {
  profileWith(10, 10);
  References::messenger.reset();
  References::exchangeMenu.reset();
  EXPECT_FALSE(Transactor::SubstractFromGems(11));
  EXPECT_TRUE(Transactor::AddToGems(1));
  // shownText() and panelOpen() go through the fixture's own pointers and not through References,
  // so they can still look at the detached objects.
  EXPECT_EQ(shownText(), "");
  EXPECT_FALSE(panelOpen());

  // Destroyed with their scene: the handles read as absent.
  References::messenger = messenger;
  References::exchangeMenu = menu;
  messenger->gameObject().destroy();
  exchangeObject->destroy();
  // From here on the fixture's raw pointers refer to destroyed objects, so the checks below use
  // the handles and the balances, not shownText() or panelOpen().
  run.run(1);
  EXPECT_FALSE(References::messenger);
  EXPECT_FALSE(Transactor::SubstractFromNotes(11));
  EXPECT_TRUE(Transactor::AddToNotes(1));
  // The refused 11 notes left 10, and the added one makes 11.
  EXPECT_EQ(Transactor::GetBalanceOfNotes(), 11);
}

TEST_F(TransactorTest, AChangeThatCannotBeWrittenIsNotConfirmedAndARedPopupSaysSo) {
  const testing_support::TempDir other;
  // A regular file takes the name of the profile's folder, so neither the folder nor the profile
  // in it can be created.
  std::ofstream(other.path() / "user") << "a file where the folder belongs";
  platform::DataPath::setPersistentDataPath(other.str());
  // Taking gems or notes is left out: with no readable profile these report a shortage before
  // there is anything to write. Energy can be spent, since a missing profile counts as a full
  // meter.
  for (const auto& change : std::vector<std::function<bool()>>{
           [] { return Transactor::AddToGems(5); }, [] { return Transactor::AddToNotes(5); },
           [] { return Transactor::AddToEnergy(5); }, [] { return Transactor::SubstractFromEnergy(5); }}) {
    // Resets text and colour so that the popup of the previous change can't satisfy the checks.
    messenger->ShowMessage("", Transactor::kSuccessColor);
    EXPECT_FALSE(change());
    EXPECT_EQ(shownText(), Transactor::kNotSavedText);
    EXPECT_EQ(shownColor(), Transactor::kShortageColor);
  }
  EXPECT_TRUE(heard.empty()) << "no balance change announced";
  // The temporary folder goes out of scope with this test, so the path has to point at the
  // fixture's folder again.
  platform::DataPath::setPersistentDataPath(data.str());
}

TEST_F(TransactorTest, ARemovedListenerIsNoLongerCalled) {
  int calls = 0;
  const platform::ListenerId id = Transactor::addListener([&] { ++calls; });
  Transactor::AddToGems(1);
  Transactor::removeListener(id);
  Transactor::AddToGems(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace beatclimb
