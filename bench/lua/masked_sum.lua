-- 10M iterations of s += i & 7 (programs/masked_sum.script).
local start = os.clock()
local s = 0
for i = 0, 10000000 - 1 do s = s + (i & 7) end
local elapsed = os.clock() - start
assert(s == 35000000)
print(string.format("%.3f", elapsed * 1000))
