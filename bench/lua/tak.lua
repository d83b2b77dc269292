-- Recursion with three arguments: Takeuchi's function (programs/tak.script).
local function tak(x, y, z)
  if y >= x then return z end
  return tak(tak(x - 1, y, z), tak(y - 1, z, x), tak(z - 1, x, y))
end
local start = os.clock()
local result = tak(26, 18, 9)
local elapsed = os.clock() - start
assert(result == 10, result)
print(string.format("%.3f", elapsed * 1000))
