-- Nested loops over an array: the primes up to two million by a sieve of
-- flags (programs/sieve.script).
local start = os.clock()
local n = 2000000
local flags = {}
for i = 2, n do flags[i] = 1 end
local i = 2
while i * i <= n do
  if flags[i] ~= 0 then
    for j = i * i, n, i do flags[j] = 0 end
  end
  i = i + 1
end
local count = 0
for k = 2, n do
  if flags[k] ~= 0 then count = count + 1 end
end
local elapsed = os.clock() - start
assert(count == 148933, count)
print(string.format("%.3f", elapsed * 1000))
