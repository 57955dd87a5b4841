// Names the tests of a parameterised suite after the `label` field of their case.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace cases {

struct ByLabel {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
    return tested.param.label;
  }
};

}  // namespace cases
