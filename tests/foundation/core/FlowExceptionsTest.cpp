#include "foundation/core/FlowExceptions.h"

#include <gtest/gtest.h>

namespace {

// Each class is its own message: a handler for one never catches another, so
// a flow message passes every catcher on its way up to the game-flow loop.
TEST(FlowExceptionsTest, EachClassIsCaughtOnlyByItsOwnHandler) {
  auto passThrough = [] {
    try {
      throw CInitHandler{};
    } catch (const CNewHandler&) {
      ADD_FAILURE() << "caught by another flow handler";
    } catch (const CVersionErrorHandler&) {
      ADD_FAILURE() << "caught by a load-failure handler";
    }
  };
  EXPECT_THROW(passThrough(), CInitHandler);
}

}  // namespace
