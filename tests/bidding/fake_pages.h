#pragma once

#include <set>
#include <string>

// The simulated marketplace's pages on kFakeHost, as the fake browser shows them.
inline constexpr const char* kFakeHost = "pazar.example";
inline const std::string kLogin = "https://pazar.example/login.php";
inline const std::string kLogout = "http://pazar.example/index.php?option=logout";
inline const std::string kProduct = "https://pazar.example/urun.php?id=42";
inline const std::string kPlaceBid = "form_place_bid";
inline const std::set<std::string> kLoginForm = {"username", "password", "user_login_form"};
