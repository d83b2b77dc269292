-- A text of the numbers 0 .. 19999 built by appends (programs/build_text.script).
local start = os.clock()
local t = ""
for i = 0, 20000 - 1 do t = t .. i end
local elapsed = os.clock() - start
assert(#t == 88890)
print(string.format("%.3f", elapsed * 1000))
