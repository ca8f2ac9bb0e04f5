#pragma once

#include <string>
#include <utility>
#include <vector>

#include "economy/ExchangeMenu.h"
#include "economy/Transactor.h"
#include "pipeline/References.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HeadlessRunner.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "run/PopupMessenger.h"
#include "storage/FileHandler.h"
#include "support/ProfileFixture.h"

namespace testing_support {

// The wallet's surroundings in a small headless scene: a popup messenger
// whose text and colour can be read back, an exchange menu with its panel
// (inactive), and a balance-changed listener that records the balances it
// sees. Puts back the References it sets and removes its listener.
class WalletFixture : public ProfileFixture {
 protected:
  struct Balances {
    int gems;
    int notes;
    friend bool operator==(const Balances&, const Balances&) = default;
  };

  WalletFixture() {
    platform::GameObject& popup = run.world().createObject("Popup");
    messenger = &popup.addComponent<beatclimb::PopupMessenger>();
    messenger->text = &popup.createChild("Text").addComponent<platform::Text>();
    messenger->img = &popup.addComponent<platform::UiImage>();
    beatclimb::References::messenger = messenger;

    exchangeObject = &run.world().createObject("Exchange");
    exchangeObject->createChild("Panel").setActive(false);
    menu = &exchangeObject->addComponent<beatclimb::ExchangeMenu>();

    listener_ = beatclimb::Transactor::addListener([this] {
      heard.push_back({beatclimb::Transactor::GetBalanceOfGems(), beatclimb::Transactor::GetBalanceOfNotes()});
    });
  }
  ~WalletFixture() override {
    beatclimb::Transactor::removeListener(listener_);
    beatclimb::References::messenger = messenger_;
    beatclimb::References::exchangeMenu = exchangeMenu_;
  }

  void profileWith(int gems, int notes, int energy = 20) {
    beatclimb::UserData d(gems, notes);
    d.energy = energy;
    ASSERT_TRUE(beatclimb::FileHandler::saveUserData(d));
  }
  std::string shownText() const { return messenger->text->text(); }
  platform::Color shownColor() const { return messenger->img->color(); }
  bool panelOpen() const { return exchangeObject->child(0).activeSelf(); }

  platform::HeadlessRunner run;
  beatclimb::PopupMessenger* messenger = nullptr;
  platform::GameObject* exchangeObject = nullptr;
  beatclimb::ExchangeMenu* menu = nullptr;
  std::vector<Balances> heard;  // what each balance-changed call found in the profile

 private:
  platform::Handle<beatclimb::PopupMessenger> messenger_ = beatclimb::References::messenger;
  platform::Handle<beatclimb::ExchangeMenu> exchangeMenu_ = beatclimb::References::exchangeMenu;
  platform::ListenerId listener_ = 0;
};

}  // namespace testing_support
