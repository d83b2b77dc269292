// The standard mathematical functions on doubles, and abs on int.

#include <cmath>
#include <cstdint>

#include "builtins/BuiltinBodies.h"
#include "builtins/BuiltinFrame.h"

namespace builtins {

namespace {

template <typename F>
void Unary(F f) {
  ReturnDouble(f(ArgDouble(0)));
}

template <typename F>
void Binary(F f) {
  ReturnDouble(f(ArgDouble(0), ArgDouble(1)));
}

}  // namespace

// Negated as unsigned, so the most negative int stays itself instead of
// overflowing.
void absBody() {
  const int n = ArgInt(0);
  ReturnInt(n < 0 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(n)) : n);
}

void fabsBody() { Unary([](double x) { return std::fabs(x); }); }
void sinBody() { Unary([](double x) { return std::sin(x); }); }
void cosBody() { Unary([](double x) { return std::cos(x); }); }
void tanBody() { Unary([](double x) { return std::tan(x); }); }
void asinBody() { Unary([](double x) { return std::asin(x); }); }
void acosBody() { Unary([](double x) { return std::acos(x); }); }
void atanBody() { Unary([](double x) { return std::atan(x); }); }
void atan2Body() { Binary([](double x, double y) { return std::atan2(x, y); }); }
void sinhBody() { Unary([](double x) { return std::sinh(x); }); }
void coshBody() { Unary([](double x) { return std::cosh(x); }); }
void tanhBody() { Unary([](double x) { return std::tanh(x); }); }
void sqrtBody() { Unary([](double x) { return std::sqrt(x); }); }
void powBody() { Binary([](double x, double y) { return std::pow(x, y); }); }
void expBody() { Unary([](double x) { return std::exp(x); }); }
void logBody() { Unary([](double x) { return std::log(x); }); }
void log10Body() { Unary([](double x) { return std::log10(x); }); }
void fmodBody() { Binary([](double x, double y) { return std::fmod(x, y); }); }

// The whole part goes through the pointer unless it is null; the fraction
// is the result either way.
void modfBody() {
  double whole = 0.0;
  const double fraction = std::modf(ArgDouble(0), &whole);
  WriteOut<double>(ArgAddr(1), whole);
  ReturnDouble(fraction);
}

}  // namespace builtins
