-- fib(30), recursive (programs/fib.script).
local function fib(n)
  if n < 2 then return n end
  return fib(n - 1) + fib(n - 2)
end
local start = os.clock()
local result = fib(30)
local elapsed = os.clock() - start
assert(result == 832040)
print(string.format("%.3f", elapsed * 1000))
