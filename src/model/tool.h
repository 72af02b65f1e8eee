// The ten water tools and the ways a duck picks its target.
//
// The numeric values are what the save stores and index the catalogue (tools.h), so
// they never change order. A value read from outside (a save, the command line) may be
// anything: check it with Tools::IsValid before trusting it.
#pragma once

namespace sb {

enum class Tool : int {
  Cup = 0,
  Extinguisher = 1,
  WaterGun = 2,
  Balloon = 3,
  Hose = 4,
  Cannon = 5,
  Foam = 6,
  Sprinkler = 7,
  Mortar = 8,
  Drone = 9,
};

// How a member chooses its next fire (carried out by the targeting code).
enum class Aim : int {
  Nearest = 0,
  Cluster = 1,
  Line = 2,
  Center = 3,
  Biggest = 4,
};

}  // namespace sb
