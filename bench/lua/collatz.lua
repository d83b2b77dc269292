-- A while loop of several statements and a call: the longest Collatz chain
-- that starts below 60,000 (programs/collatz.script).
local function step(n)
  if n % 2 == 0 then return n // 2 end
  return 3 * n + 1
end
local start = os.clock()
local best, bestAt = 0, 0
local i = 1
while i < 60000 do
  local n = i
  local steps = 0
  while n ~= 1 do
    n = step(n)
    steps = steps + 1
  end
  if steps > best then
    best = steps
    bestAt = i
  end
  i = i + 1
end
local result = bestAt * 1000 + best
local elapsed = os.clock() - start
assert(result == 52527339, result)
print(string.format("%.3f", elapsed * 1000))
