# Services the tests need, started for one run and stopped at its end (sourced by check).
start_services() { :; }
stop_services() { :; }
