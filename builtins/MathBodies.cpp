// The standard mathematical functions on doubles, and abs on int.

#include <cmath>
#include <cstdint>

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"

namespace builtins {

namespace {

template <typename F>
int Unary(F f) {
  ReturnDouble(f(ArgDouble(0)));
  return 0;
}

template <typename F>
int Binary(F f) {
  ReturnDouble(f(ArgDouble(0), ArgDouble(1)));
  return 0;
}

}  // namespace

// Negated as unsigned, so the most negative int stays itself instead of
// overflowing.
int absBody() {
  const int n = ArgInt(0);
  ReturnInt(n < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(n)) : n);
  return 0;
}

int fabsBody() { return Unary([](double x) { return std::fabs(x); }); }
int sinBody() { return Unary([](double x) { return std::sin(x); }); }
int cosBody() { return Unary([](double x) { return std::cos(x); }); }
int tanBody() { return Unary([](double x) { return std::tan(x); }); }
int asinBody() { return Unary([](double x) { return std::asin(x); }); }
int acosBody() { return Unary([](double x) { return std::acos(x); }); }
int atanBody() { return Unary([](double x) { return std::atan(x); }); }
int atan2Body() { return Binary([](double x, double y) { return std::atan2(x, y); }); }
int sinhBody() { return Unary([](double x) { return std::sinh(x); }); }
int coshBody() { return Unary([](double x) { return std::cosh(x); }); }
int tanhBody() { return Unary([](double x) { return std::tanh(x); }); }
int sqrtBody() { return Unary([](double x) { return std::sqrt(x); }); }
int powBody() { return Binary([](double x, double y) { return std::pow(x, y); }); }
int expBody() { return Unary([](double x) { return std::exp(x); }); }
int logBody() { return Unary([](double x) { return std::log(x); }); }
int log10Body() { return Unary([](double x) { return std::log10(x); }); }
int fmodBody() { return Binary([](double x, double y) { return std::fmod(x, y); }); }

// The whole part goes through the pointer unless it is null; the fraction
// is the result either way.
int modfBody() {
  double whole = 0.0;
  const double fraction = std::modf(ArgDouble(0), &whole);
  WriteOut<double>(ArgAddr(1), whole);
  ReturnDouble(fraction);
  return 0;
}

}  // namespace builtins
